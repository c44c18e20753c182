/*
 * Out-of-line destructor for the abstract user32 interface.
 */
#include "User32Api.h"

User32Api::~User32Api() = default;
