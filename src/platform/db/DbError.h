#pragma once
#include <QString>
#include <stdexcept>

// A database failure, carrying a text for the user (Thai) and the engine's result code.
class DbError : public std::runtime_error
{
public:
    // The Thai text for an engine result code; the engine's own words follow only for a code
    // the shop cannot act on (a fault of the program itself). The code and the words always go
    // to the log (category "kasmo.db").
    static QString engineText(int code, const QString &engineWords);
    // The text of a sum over whole numbers that went beyond 64 bits (the engine's "integer
    // overflow").
    static QString sumOverflowText()
    {
        return QStringLiteral("ผลรวมของตัวเลขเกินกว่าที่ฐานข้อมูลคำนวณได้");
    }

    explicit DbError(const QString &text, int code = 0)
        : std::runtime_error(text.toStdString())
        , m_text(text)
        , m_code(code)
    { }
    QString text() const { return m_text; }
    int code() const { return m_code; }
    // Whether the engine refused a sum beyond 64-bit whole numbers.
    bool sumOverflowed() const { return m_text.startsWith(sumOverflowText()); }

private:
    QString m_text;
    int m_code;
};
