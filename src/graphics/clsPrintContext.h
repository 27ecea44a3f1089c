// graphics/clsPrintContext.h: the counters of a print run: duplicate copies and the positions of
// the page, of the label in the job and of the label cell on the sheet.
#pragma once
#include "graphics/clsPositionContext.h"

#include <memory>

class clsPrintContext {
public:
    // Copies the three counters; the number of duplicate copies stays the target's own.
    void assignObject(const clsPrintContext &source);
    int32_t getNumDuplicateCopies() const { return m_duplicateCopies; }
    void setNumDuplicateCopies(int32_t count) { m_duplicateCopies = count; }
    // The getters hand out the context's own counters; the setters copy the values given.
    clsPositionContext *getPageContext() { return &m_page; }
    void setPageContext(const clsPositionContext *c) {
        if (c) m_page.assignObject(*c);
    }
    clsPositionContext *getLabelContext() { return &m_label; }
    void setLabelContext(const clsPositionContext *c) {
        if (c) m_label.assignObject(*c);
    }
    clsPositionContext *getLabelPosition() { return &m_labelPosition; }
    void setLabelPosition(const clsPositionContext *c) {
        if (c) m_labelPosition.assignObject(*c);
    }

private:
    int32_t m_duplicateCopies = 0;
    clsPositionContext m_page;
    clsPositionContext m_label;
    clsPositionContext m_labelPosition;
};
