// The user's favourite symbols, the most recently added first: at most 255, no two with the same
// font name and character (both compared exactly). The list keeps the very objects added.
#pragma once
#include "IPersistentObject.h"
#include "clsArrayList.h"
#include "clsFontSymbol.h"

#include <cstdint>
#include <memory>

class clsFavoriteSymbols : public IPersistentObject {
public:
    // Puts the symbol at position 1 unless an equal one is there already; a full list drops
    // its last item first.
    void addToFavorites(const std::shared_ptr<clsFontSymbol> &symbol);
    void removeFromFavorites(int32_t position); // positions outside the list change nothing
    bool assignObject(const IPersistentObject &other) override; // a deep copy
    clsArrayList &getFavoriteSymbols() { return *m_list; }
    std::shared_ptr<clsFontSymbol> getSymbol(int32_t position) const; // none outside the list
    int32_t getNumberOfSymbols() const { return m_list->getNumberOfItems(); }
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("FavoriteSymbols"); }
    QString getClassName() const override { return QStringLiteral("clsFavoriteSymbols"); }

    static constexpr int32_t kMaximumSymbols = 255;

private:
    bool isInFavorites(const clsFontSymbol &symbol) const;
    std::shared_ptr<clsArrayList> m_list = std::make_shared<clsArrayList>();
};
