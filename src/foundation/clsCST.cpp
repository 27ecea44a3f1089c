/*
 * Gives the customer data calls empty bodies, so they change nothing.
 */
#include "clsCST.h"

void clsCST::assignObject(const clsCST *) {}
void clsCST::readCSTData() {}
void clsCST::writeCSTData() {}
