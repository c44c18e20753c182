/*
 * Stores the section's type text as given, without checking it.
 */
#include "BookSection.h"

BookSection::BookSection(QString type)
    : m_type(std::move(type))
{
}
