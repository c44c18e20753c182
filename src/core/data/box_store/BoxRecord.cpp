/*
 * The destructor is defined out of line, so records of any kind are destroyed through the base.
 */
#include "BoxRecord.h"

BoxRecord::~BoxRecord() = default;
