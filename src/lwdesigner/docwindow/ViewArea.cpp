#include "ViewArea.h"

double ViewArea::minZoom() const {
    return modViewArea::getMinZoomValue(m_label.present, m_label.width, m_label.height);
}

double ViewArea::maxZoom() const {
    return modViewArea::getMaxZoomValue(m_label.present, m_label.width, m_label.height);
}

double ViewArea::clipZoom(double zoom) const {
    return modViewArea::clipZoomValue(zoom, minZoom(), maxZoom());
}

bool ViewArea::atMinimum(double zoom) const {
    return m_label.present && zoom <= minZoom();
}

bool ViewArea::atMaximum(double zoom) const {
    return m_label.present && zoom >= maxZoom();
}

double ViewArea::zoomIn(double zoom) const {
    return clipZoom(zoom * 1.25);
}

double ViewArea::zoomOut(double zoom) const {
    return clipZoom(zoom * (1 / 1.25));
}

double ViewArea::fitToScreenZoom() const {
    return modViewArea::getFitToScreenZoom(designArea(), m_label.width, m_label.height);
}

double ViewArea::fitToAreaZoom(const clsBoundingBox &area) const {
    return modViewArea::getFitToAreaZoom(designArea(), area, minZoom(), maxZoom());
}

clsBoundingBox ViewArea::maxView() const {
    return modViewArea::getMaxViewArea(m_label.bounds);
}

clsBoundingBox ViewArea::designArea() const {
    return modViewArea::getDesignArea(m_space, maxView());
}

bool ViewArea::centreOn(double zoom, double cx, double cy) {
    return modViewArea::computeViewArea(zoom, cx, cy, designArea(), maxView(), m_view);
}

bool ViewArea::centreOnLabel(double zoom) {
    return centreOn(zoom, m_label.width / 2, m_label.height / 2);
}

bool ViewArea::recentre(double zoom) {
    double cx = m_view.getX() + m_view.getWidth() / 2.0;
    double cy = m_view.getY() + m_view.getHeight() / 2.0;
    if (m_centred && m_view == m_centredView) {
        cx = m_centreX;
        cy = m_centreY;
    }
    const bool done = centreOn(zoom, cx, cy);
    m_centred = true;
    m_centredView = m_view;
    m_centreX = cx;
    m_centreY = cy;
    return done;
}

modViewArea::ScrollValues ViewArea::horizontalScroll() const {
    return modViewArea::horizontalScroll(m_view, maxView());
}

modViewArea::ScrollValues ViewArea::verticalScroll() const {
    return modViewArea::verticalScroll(m_view, maxView());
}

bool ViewArea::scrollHorizontally(int32_t value) {
    const clsBoundingBox limits = maxView();
    if (m_view.getWidth() >= limits.getWidth()) return false;
    m_view.setX(modViewArea::viewXFromScroll(value, m_view, limits));
    return true;
}

bool ViewArea::scrollVertically(int32_t value) {
    const clsBoundingBox limits = maxView();
    if (m_view.getHeight() >= limits.getHeight()) return false;
    m_view.setY(modViewArea::viewYFromScroll(value, m_view, limits));
    return true;
}
