/*
 * Keeps the four corner points in one clsControlPoints list and saves that list inside its own
 * tag. Constructing, and reading a list of the wrong length, both go through resetPoints, so the
 * four getters have points to return.
 */
#include "clsRTFCtrlPts.h"

#include "foundation/modStringHandler.h"

namespace {
constexpr int32_t kCorners = 4;
}

clsRTFCtrlPts::clsRTFCtrlPts() {
    resetPoints();
}

void clsRTFCtrlPts::resetPoints() {
    // This makes a new list instead of clearing the old one: a list or point fetched earlier is no
    // longer part of this object.
    m_pts = std::make_shared<clsControlPoints>();
    for (int32_t i = 0; i < kCorners; ++i) m_pts->addPoint(0, 0);
}

void clsRTFCtrlPts::setPoint(int32_t index, int32_t x, int32_t y) {
    if (auto p = m_pts->getPoint(index)) p->setPoint(x, y);
}

void clsRTFCtrlPts::assignObject(const clsRTFCtrlPts &other) {
    // Points are numbered from 1. Coordinates are copied point by point, so pointers to this
    // object's points stay valid.
    for (int32_t n = 1; n <= kCorners; ++n) {
        auto mine = m_pts->getPoint(n);
        auto theirs = other.m_pts->getPoint(n);
        if (mine && theirs) mine->assignObject(theirs.get());
    }
}

bool clsRTFCtrlPts::assignObject(const IPersistentObject &other) {
    auto *c = dynamic_cast<const clsRTFCtrlPts *>(&other);
    if (!c) return false;
    assignObject(*c);
    return true;
}

QString clsRTFCtrlPts::writeObject() const {
    return modStringHandler::getOpenTag(getSaveTag()) + m_pts->writeObject() +
           QStringLiteral("\r\n") + modStringHandler::getCloseTag(getSaveTag()) +
           QStringLiteral("\r\n");
}

bool clsRTFCtrlPts::readObject(const QString &buffer) {
    m_pts->readObject(buffer);
    if (m_pts->getNumberOfPoints() != kCorners) resetPoints();
    return true;
}
