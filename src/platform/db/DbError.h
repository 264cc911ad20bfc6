#pragma once
#include <QString>
#include <stdexcept>

// A database failure, carrying a text for the user (Thai) and the engine's result code.
class DbError : public std::runtime_error
{
public:
    // The Thai text for an engine result code; the engine's own words follow only for a code
    // the shop cannot act on (a fault of the program itself). A lookup: it writes nothing.
    static QString engineText(int code, const QString &engineWords);
    // A failure the engine reported, as it is raised: engineText's text followed by `context`
    // (which file, where), and the engine's code. The code and the words go to the log
    // (category "kasmo.db") here, one line for each failure raised.
    static DbError fromEngine(
        int code, const QString &engineWords, const QString &context = QString());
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
    // Whether the engine refused a sum beyond 64-bit whole numbers. Its result code is its
    // general error there, so what it reported is told apart once, where it is raised.
    bool sumOverflowed() const { return m_sumOverflowed; }

private:
    QString m_text;
    int m_code;
    bool m_sumOverflowed = false;
};
