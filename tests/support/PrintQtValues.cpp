/*
 * Prints a QString in a failed test's message as quoted text.
 */
#include "PrintQtValues.h"

// Wraps the UTF-8 text from toStdString in double quotes, with no escaping.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
