/*
 * Keeps favourite symbols in a clsArrayList, using its stack order so the newest is at position 1.
 * Adding goes through isInFavorites first, so a symbol already there keeps its place. Reading,
 * writing and copying are passed on to the list.
 */
#include "clsFavoriteSymbols.h"

#include "modStringHandler.h"

void clsFavoriteSymbols::addToFavorites(const std::shared_ptr<clsFontSymbol> &symbol) {
    if (!symbol || isInFavorites(*symbol)) return;
    // With 255 symbols the oldest, at 255, goes first, so the push ends at 255 again.
    if (getNumberOfSymbols() >= kMaximumSymbols) m_list->remove(getNumberOfSymbols());
    m_list->push(symbol);
}

void clsFavoriteSymbols::removeFromFavorites(int32_t position) {
    m_list->remove(position);
}

bool clsFavoriteSymbols::assignObject(const IPersistentObject &other) {
    const auto *favorites = dynamic_cast<const clsFavoriteSymbols *>(&other);
    if (!favorites) return false;
    m_list = std::make_shared<clsArrayList>();
    return m_list->assignObject(*favorites->m_list);
}

std::shared_ptr<clsFontSymbol> clsFavoriteSymbols::getSymbol(int32_t position) const {
    if (position < 1 || position > getNumberOfSymbols()) return nullptr;
    // The list can hold any persistent object; an entry of another class gives null.
    return std::dynamic_pointer_cast<clsFontSymbol>(m_list->getItem(position));
}

bool clsFavoriteSymbols::readObject(const QString &buffer) {
    return m_list->readObject(buffer);
}

QString clsFavoriteSymbols::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_list->writeObject() + QStringLiteral("\r\n"));
}

bool clsFavoriteSymbols::isInFavorites(const clsFontSymbol &symbol) const {
    for (int32_t i = 1; i <= getNumberOfSymbols(); ++i) {
        const auto item = getSymbol(i);
        // Empty entries are skipped, and both font name and character must match.
        if (item && item->getFontName() == symbol.getFontName() &&
            item->getFontChar() == symbol.getFontChar())
            return true;
    }
    return false;
}
