/*
 * Copies the three counters by value, so later changes to one context do not reach the other.
 */
#include "graphics/clsPrintContext.h"

void clsPrintContext::assignObject(const clsPrintContext &source) {
    m_page.assignObject(source.m_page);
    m_label.assignObject(source.m_label);
    m_labelPosition.assignObject(source.m_labelPosition);
}
