/*
 * Copies one data set into another, sharing the records object.
 */
#include "graphics/clsDataSet.h"

void clsDataSet::assignObject(const clsDataSet &source) {
    m_records = source.m_records;
    m_systemData.assignObject(source.m_systemData);
    m_userData.assignObject(source.m_userData);
}
