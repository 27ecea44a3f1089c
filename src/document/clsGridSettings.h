// The grid of a document window: style (1 dots, 2 lines), colour, visibility and step in mils,
// taken from the preferences when made; record "GridSettings".
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsGridSettings : public IPersistentObject {
public:
    clsGridSettings();
    // Style, visibility, size and colour, each through the other's getter.
    void assignObject(const clsGridSettings &other);
    bool assignObject(const IPersistentObject &other) override;
    void setGridStyle(int32_t style) { m_style = style; }
    int32_t getGridStyle() const { return m_style; }
    void setGridVisibility(bool visible) { m_visible = visible; }
    bool getGridVisibility() const { return m_visible; }
    void setGridColor(int32_t color) { m_color = color; }
    // The stored colour, or its replacement where the screen would show it as the reserved
    // transparent-key colour.
    int32_t getGridColor() const;
    void setGridSize(int32_t size) { m_size = size; }
    int32_t getGridSize() const { return m_size; }

    QString getClassName() const override { return QStringLiteral("clsGridSettings"); }
    QString getSaveTag() const override { return QStringLiteral("GridSettings"); }
    // "GridSize", "GridColor", "GridStyle", "GridVisibility".
    QString writeObject() const override;
    // Only a "GridSize" above 0 replaces the four values (missing colour and style read 0,
    // missing visibility shows the grid); otherwise the grid stays as it was.
    bool readObject(const QString &buffer) override;

private:
    int32_t m_style;
    int32_t m_color;
    bool m_visible;
    int32_t m_size;
};
