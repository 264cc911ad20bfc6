#pragma once
// Included into every test source (tests/support/CMakeLists.txt): a failed comparison prints Qt
// texts as text, not as a dump of their bytes.
#include <QString>
#include <ostream>

void PrintTo(const QString &s, std::ostream *os);
