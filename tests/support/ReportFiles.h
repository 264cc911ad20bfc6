#pragma once
#include "platform/report/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Reading exported reports back with the real readers (poppler-utils, python3-xlrd).

inline QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfInfo
{
    int pages = 0;
    double width = 0, height = 0; // points
};

inline PdfInfo pdfInfo(const QString &file)
{
    PdfInfo info;
    const QString out = runTool(QStringLiteral("pdfinfo"), { file });
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    const auto size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    if (size.hasMatch()) {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

// A word of a PDF page as poppler reads it, in points from the page's top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// One page of a PDF as poppler reads it (pdftotext -bbox), in points.
struct PdfPage
{
    QSizeF size;
    QList<PdfWord> words; // the words in Latin letters and digits: Thai marks can be lost
};

inline QList<PdfPage> pdfPages(const QString &file)
{
    const QString html = runTool(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), file, QStringLiteral("-") });
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    static const QRegularExpression latin(QStringLiteral(R"(^[\x21-\x7e]+$)"));
    QList<PdfPage> pages;
    for (const QString &line : html.split('\n')) {
        if (const auto m = page.match(line); m.hasMatch())
            pages.append({ QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {} });
        else if (const auto w = word.match(line);
                 w.hasMatch() && !pages.isEmpty() && latin.match(w.captured(5)).hasMatch())
            pages.last().words.append({ w.captured(5),
                QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                    QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())) });
    }
    return pages;
}

// One cell of an .xls sheet as xlrd reads it.
struct XlsCell
{
    enum Type { Empty, Text, Number, Other };
    Type type = Empty;
    QString text; // Text
    double number = 0; // Number
    QString format; // the number format's code ("General", "#,##0.00")

    // What a spreadsheet shows: texts as they are, numbers in their format.
    QString shown() const
    {
        if (type != Number)
            return text;
        if (format == QStringLiteral("#,##0.00")) {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::DefaultNumberOptions);
            return c.toString(number, 'f', 2);
        }
        return number == qRound64(number) ? QString::number(qRound64(number))
                                          : QString::number(number);
    }
};

// The cells of the first sheet, every row and every column up to its last cell.
inline QList<QList<XlsCell>> xlsSheet(const QString &file)
{
    const QString script
        = QStringLiteral("import sys, json, xlrd\n"
                         "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                         "s = b.sheet_by_index(0)\n"
                         "def fmt(c):\n"
                         "    return b.format_map[b.xf_list[c.xf_index].format_key].format_str\n"
                         "print(json.dumps([[[c.ctype, c.value, fmt(c)] for c in s.row(r)] "
                         "for r in range(s.nrows)]))\n");
    const QString out = runTool(QStringLiteral("/usr/bin/python3"), { "-c", script, file });
    QList<QList<XlsCell>> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QList<XlsCell> cells;
        for (const QJsonValue &v : row.toArray()) {
            const QJsonArray c = v.toArray();
            XlsCell cell;
            switch (c.at(0).toInt()) {
            case 0:
            case 6: // blank
                break;
            case 1:
                cell.type = XlsCell::Text;
                cell.text = c.at(1).toString();
                break;
            case 2:
                cell.type = XlsCell::Number;
                cell.number = c.at(1).toDouble();
                break;
            default:
                cell.type = XlsCell::Other;
                break;
            }
            cell.format = c.at(2).toString();
            cells << cell;
        }
        rows << cells;
    }
    return rows;
}

// The cells of the first sheet, row by row, as a spreadsheet shows them (empty cells left out).
inline QList<QStringList> xlsRows(const QString &file)
{
    QList<QStringList> rows;
    for (const QList<XlsCell> &row : xlsSheet(file)) {
        QStringList cells;
        for (const XlsCell &c : row)
            if (c.type != XlsCell::Empty && !c.shown().isEmpty())
                cells << c.shown();
        rows << cells;
    }
    return rows;
}

inline XlsCell xlsText(const QString &text)
{
    XlsCell c;
    c.type = XlsCell::Text;
    c.text = text;
    return c;
}
inline XlsCell xlsMoney(double value)
{
    XlsCell c;
    c.type = XlsCell::Number;
    c.number = value;
    c.format = QStringLiteral("#,##0.00");
    return c;
}
inline XlsCell xlsCount(double value)
{
    XlsCell c;
    c.type = XlsCell::Number;
    c.number = value;
    c.format = QStringLiteral("General");
    return c;
}

inline QString describe(const XlsCell &c)
{
    switch (c.type) {
    case XlsCell::Empty:
        return QStringLiteral("nothing");
    case XlsCell::Text:
        return QStringLiteral("text '%1'").arg(c.text);
    case XlsCell::Number:
        return QStringLiteral("number %1 (%2)").arg(c.number, 0, 'f', 4).arg(c.format);
    default:
        return QStringLiteral("another kind of cell");
    }
}

inline bool sameCell(const XlsCell &a, const XlsCell &b)
{
    if (a.type != b.type)
        return false;
    if (a.type == XlsCell::Text)
        return a.text == b.text;
    if (a.type == XlsCell::Number)
        return a.number == b.number && a.format == b.format;
    return true;
}

// One row of a report as its sheet should hold it.
struct ExpectedRow
{
    QList<XlsCell> under; // one per heading, in the headings' order; Empty: nothing there
    QStringList across = {}; // texts that run over several columns: anywhere else in the row
};

// Compares an exported sheet with the report's rows: each page's heading row names the columns
// (the same ones on every page, in the printed order); the rows are found in turn by their first
// cell, each cell under its own heading, and nothing else in the row but the texts that run
// across. Returns what differs, empty when the sheet holds the report as printed.
inline QStringList compareSheet(const QList<QList<XlsCell>> &sheet, const QStringList &headings,
    const QList<ExpectedRow> &rows, int pages)
{
    QStringList diff;
    auto cellAt = [&](int r, int c) { return c >= 0 ? sheet[r].value(c) : XlsCell(); };
    QList<int> columns;
    int headingRows = 0, firstHeadingRow = -1;
    for (int r = 0; r < sheet.size(); ++r) {
        QList<int> found;
        for (const QString &h : headings) {
            int at = -1;
            for (int c = 0; c < sheet[r].size(); ++c)
                if (sameCell(sheet[r][c], xlsText(h)))
                    at = c;
            found << at;
        }
        if (found.contains(-1))
            continue;
        ++headingRows;
        if (columns.isEmpty()) {
            columns = found;
            firstHeadingRow = r;
            for (int i = 1; i < columns.size(); ++i)
                if (columns[i] <= columns[i - 1])
                    diff << QStringLiteral("heading '%1' stands left of '%2'")
                                .arg(headings[i], headings[i - 1]);
        } else if (found != columns) {
            diff << QStringLiteral("the headings of row %1 stand in other columns").arg(r);
        }
    }
    if (headingRows != pages)
        diff << QStringLiteral("%1 heading rows for %2 pages").arg(headingRows).arg(pages);
    if (columns.isEmpty())
        return diff;

    int k = 0;
    for (int r = firstHeadingRow + 1; r < sheet.size() && k < rows.size(); ++r) {
        const ExpectedRow &want = rows[k];
        if (!sameCell(cellAt(r, columns[0]), want.under.value(0)))
            continue;
        QStringList across = want.across;
        for (int c = 0; c < qMax(int(sheet[r].size()), int(columns.constLast()) + 1); ++c) {
            const int h = int(columns.indexOf(c));
            const XlsCell wanted = h >= 0 ? want.under.value(h) : XlsCell();
            const XlsCell got = cellAt(r, c);
            if (wanted.type == XlsCell::Empty && got.type == XlsCell::Text
                && across.removeOne(got.text))
                continue;
            if (!sameCell(got, wanted))
                diff << QStringLiteral("row %1 (%2), column %3 under '%4': %5, wanted %6")
                            .arg(r)
                            .arg(k)
                            .arg(c)
                            .arg(h >= 0 ? headings[h] : QStringLiteral("no heading"))
                            .arg(describe(got), describe(wanted));
        }
        for (const QString &t : across)
            diff << QStringLiteral("row %1 (%2) lacks '%3'").arg(r).arg(k).arg(t);
        ++k;
    }
    if (k < rows.size())
        diff << QStringLiteral("%1 of %2 rows found; not found: %3")
                    .arg(k)
                    .arg(rows.size())
                    .arg(describe(rows[k].under.value(0)));
    return diff.mid(0, 30);
}

// The widths an .xls file gives the columns of its first sheet (COLINFO, as xlrd reads them), in
// characters: 1/256 of the width of "0" in the workbook's default font, which it names.
struct XlsWidths
{
    QString font;
    QMap<int, double> characters; // by column; a column missing keeps the sheet's default
};

inline XlsWidths xlsWidths(const QString &file)
{
    const QString script
        = QStringLiteral("import sys, json, xlrd\n"
                         "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                         "s = b.sheet_by_index(0)\n"
                         "print(json.dumps({'font': b.font_list[0].name, 'widths': "
                         "{str(c): i.width for c, i in s.colinfo_map.items()}}))\n");
    const QJsonObject o = QJsonDocument::fromJson(
        runTool(QStringLiteral("/usr/bin/python3"), { "-c", script, file }).toUtf8())
                              .object();
    XlsWidths w;
    w.font = o.value(QStringLiteral("font")).toString();
    const QJsonObject widths = o.value(QStringLiteral("widths")).toObject();
    for (auto it = widths.begin(); it != widths.end(); ++it)
        w.characters[it.key().toInt()] = it.value().toDouble() / 256;
    return w;
}

// How wide a text shows on one line in a font, in characters of that font's "0": shaped, as a
// screen draws it (Thai marks above and below a letter take no room of their own).
inline double shownWidth(const QString &text, const QString &family)
{
    installFontSubstitutions();
    QFont f(family);
    f.setPixelSize(400);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF m(f);
    return m.horizontalAdvance(text) / m.horizontalAdvance(QLatin1Char('0'));
}

// Compares each column's width with the widest text it shows, leaving out the texts that run
// across the sheet (`across`): wide enough for it with a little room, and no wider than that by
// much. A column that shows nothing else needs no width. Returns what differs.
inline QStringList compareWidths(const QString &file, const QStringList &across)
{
    const XlsWidths widths = xlsWidths(file);
    QStringList diff;
    if (widths.font.isEmpty())
        return { QStringLiteral("no font read from %1").arg(file) };
    QMap<int, QPair<double, QString>> widest; // by column: the width of the widest text, which
    for (const QList<XlsCell> &row : xlsSheet(file))
        for (int c = 0; c < row.size(); ++c) {
            const QString shown = row[c].shown();
            if (row[c].type == XlsCell::Empty || shown.isEmpty() || across.contains(shown))
                continue;
            const double w = shownWidth(shown, widths.font);
            if (!widest.contains(c) || w > widest[c].first)
                widest[c] = { w, shown };
        }
    for (auto it = widest.cbegin(); it != widest.cend(); ++it) {
        const double need = it->first;
        const double got = widths.characters.value(it.key(), -1);
        if (got < 0)
            diff << QStringLiteral("column %1 has no width of its own; it shows '%2' (%3)")
                        .arg(it.key())
                        .arg(it->second)
                        .arg(need, 0, 'f', 2);
        else if (got < need + 0.5 || got > need * 1.1 + 2)
            diff << QStringLiteral("column %1 is %2 characters wide for '%3' (%4)")
                        .arg(it.key())
                        .arg(got, 0, 'f', 2)
                        .arg(it->second)
                        .arg(need, 0, 'f', 2);
    }
    for (auto it = widths.characters.cbegin(); it != widths.characters.cend(); ++it)
        if (!widest.contains(it.key()))
            diff << QStringLiteral("column %1 shows only texts that run across, yet is %2 wide")
                        .arg(it.key())
                        .arg(it.value(), 0, 'f', 2);
    return diff;
}
