#pragma once
#include <QList>
#include <QString>
#include <optional>

// The receipt's set-up, row 1 of tblSetPrint: each text as typed (sizes in points, paper and
// margins in centimetres) and the four ticks. The receipt prints from it; the receipt window
// shows and edits it.
struct ReceiptSetup
{
    // The set-up's texts, as the checks name them.
    enum class Field {
        HeaderLine1,
        HeaderLine1Size,
        HeaderLine2,
        HeaderLine2Size,
        PaperWidth,
        PaperLength,
        TopMargin,
        BottomMargin,
        LeftMargin,
        RightMargin,
        ItemSize,
        TotalsSize,
        FooterSize,
        Footer,
    };
    static constexpr Field Fields[] = { Field::HeaderLine1, Field::HeaderLine1Size,
        Field::HeaderLine2, Field::HeaderLine2Size, Field::PaperWidth, Field::PaperLength,
        Field::TopMargin, Field::BottomMargin, Field::LeftMargin, Field::RightMargin,
        Field::ItemSize, Field::TotalsSize, Field::FooterSize, Field::Footer };

    QString headerLine1, headerLine1Size;
    bool headerLine1Bold = false;
    QString headerLine2, headerLine2Size; // the size is also the receipt number's
    bool headerLine2Bold = false;
    QString paperWidth, paperLength; // cm
    QString topMargin, bottomMargin, leftMargin, rightMargin; // cm
    QString itemSize, totalsSize, footerSize;
    QString footer; // lines apart by "\n"
    bool showUnitPrice = false;
    bool printAtOnce = false; // a sale's receipt goes to the printer without the window

    // The set-up the receipt window is designed with, until row 1 replaces it.
    static ReceiptSetup designed();

    QString &text(Field field);
    const QString &text(Field field) const;

    // What the check found in one text: a message to tell first (empty: none), then the text
    // that replaces it (none: it stays), and whether its box takes the focus.
    struct Finding
    {
        Field field;
        QString message;
        std::optional<QString> replacement;
        bool takesFocus = false;
    };
    struct Check
    {
        QList<Finding> findings; // in the order the texts were checked
        bool goesOn = true; // false: nothing is previewed or stored this time
    };
    // The check before a preview and a store, replacing in this set-up what its findings
    // replace. A header line or the footer of blanks only is told and stops the check; an
    // empty or zero size, or an empty paper or margin length, gets its default and stops it;
    // a length out of its range is told and replaced, and the check goes on.
    Check check();
};
