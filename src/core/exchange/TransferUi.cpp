/*
 * Defines TransferUi's virtual destructor out of line, as the default.
 */
#include "TransferUi.h"

TransferUi::~TransferUi() = default;
