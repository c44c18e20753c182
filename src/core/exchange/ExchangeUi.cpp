/*
 * Holds the ExchangeUi interface's default virtual destructor, defined out of line.
 */
#include "ExchangeUi.h"

ExchangeUi::~ExchangeUi() = default;
