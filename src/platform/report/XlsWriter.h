#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

// A small Excel 97 (BIFF8) writer: one worksheet of text and number cells, stored in a compound
// file. Each column is as wide as the widest cell it shows, as shown in the sheet's font.
class XlsWriter
{
public:
    enum class NumberFormat {
        General, // as the number is: whole numbers without decimals
        Money, // #,##0.00
    };
    // Whether a cell's text sets its column's width. A text that runs on over the columns to its
    // right (a title across the sheet) does not.
    enum class Fit { Column, RunsAcross };

    void setCell(int row, int column, const QString &text, Fit fit = Fit::Column)
    {
        m_cells[{ row, column }] = { text, 0, false, NumberFormat::General, fit };
    }
    void setNumber(int row, int column, double value, NumberFormat format = NumberFormat::General,
        Fit fit = Fit::Column)
    {
        m_cells[{ row, column }] = { QString(), value, true, format, fit };
    }
    // The whole .xls file. Empty when the sheet is beyond what the file can hold.
    QByteArray toBytes(const QString &sheetName = QStringLiteral("Sheet1")) const;

    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxWidth = 255 * 256; // 1/256 of a "0": 255 characters

private:
    struct Cell
    {
        QString text;
        double number = 0;
        bool isNumber = false;
        NumberFormat format = NumberFormat::General;
        Fit fit = Fit::Column;
    };
    QMap<QPair<int, int>, Cell> m_cells; // (row, column) in reading order
};
