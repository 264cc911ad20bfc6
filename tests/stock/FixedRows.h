#pragma once
#include "stock/StockReportSource.h"

#include <QMap>
#include <QStringList>
#include <vector>

// A stock report source over fixed rows: row r is rows[r - 1].
class FixedRows : public StockReportSource
{
public:
    StockDocument doc = StockDocument::StockList;
    SummaryMode mode = SummaryMode::Detailed;
    std::vector<StockReportRow> rows;
    QMap<Text, QString> texts;
    QString header;

    StockDocument document() const override { return doc; }
    SummaryMode summaryMode() const override { return mode; }
    int rowCount() const override { return int(rows.size()); }
    StockReportRow row(int row) const override
    {
        if (row < 1 || row > rowCount())
            return {};
        return rows[size_t(row - 1)];
    }
    QString columnOneHeader() const override { return header; }
    QString text(Text which) const override { return texts.value(which); }

    void add(const StockReportRow &row) { rows.push_back(row); }
};

// A receipt's row: a header row of the detailed summary, or a row of the brief one.
inline StockReportRow receiptRow(
    const QString &receipt, const QString &discount, const QString &total, const QString &net)
{
    return {
        .receiptHeader = true, .receipt = receipt, .discount = discount, .total = total, .net = net
    };
}

// A best seller: code, name, description, quantity sold, unit; its cost and price are not
// printed.
inline StockReportRow bestSeller(const QString &code, const QString &name,
    const QString &description, const QString &sold, const QString &unit)
{
    return { .code = code,
        .name = name,
        .description = description,
        .quantity = sold,
        .unit = unit,
        .cost = QStringLiteral("50.00"),
        .price = QStringLiteral("74.00") };
}

// A goods-received document of n lines with the stock update window's captions.
inline FixedRows goodsReceived(int n)
{
    FixedRows s;
    s.doc = StockDocument::GoodsReceived;
    for (int i = 1; i <= n; ++i)
        s.add({ .code = QStringLiteral(" 885%1 ").arg(i, 6, 10, QLatin1Char('0')),
            .name = QStringLiteral(" น้ำดื่ม ตราช้าง %1").arg(i),
            .description = QStringLiteral("ขวด 600 มล. "),
            .quantity = QStringLiteral(" 12"),
            .unit = QStringLiteral("ขวด"),
            .cost = QStringLiteral("5.50"),
            .amount = QStringLiteral("66.00") });
    using T = StockReportSource::Text;
    s.texts[T::DateTime] = QStringLiteral("08/12/2026 23:05:09");
    s.texts[T::DocumentNo] = QStringLiteral("SA-691200007");
    s.texts[T::Remark] = QStringLiteral("รับของจากร้านส่ง");
    s.texts[T::Total] = QStringLiteral("1,237.50");
    return s;
}

// A stock list of n products: code, name, description, stock, unit, price, place.
inline FixedRows stockList(int n)
{
    FixedRows s;
    s.doc = StockDocument::StockList;
    for (int i = 1; i <= n; ++i)
        s.add({ .code = QStringLiteral("PD-69%1").arg(i, 7, 10, QLatin1Char('0')),
            .name = QStringLiteral("กาแฟ %1").arg(i),
            .description = QStringLiteral("ซอง"),
            .quantity = QString::number(100 + i),
            .unit = QStringLiteral("ซอง"),
            .price = QStringLiteral("12.00"),
            .place = QStringLiteral("ชั้น A") });
    return s;
}

// The summary's money labels and title.
inline void summaryTexts(FixedRows &s)
{
    using T = StockReportSource::Text;
    s.doc = StockDocument::SalesSummary;
    s.texts[T::Title] = QStringLiteral("สรุปยอดขาย เดือน ธันวาคม 2026");
    s.texts[T::Cost] = QStringLiteral("1,000.00");
    s.texts[T::Discount] = QStringLiteral("20.00");
    s.texts[T::Sales] = QStringLiteral("1,480.00");
    s.texts[T::Profit] = QStringLiteral("480.00");
}

// The detailed summary as the page hands it over: a header row per receipt, then its sale
// lines.
inline FixedRows detailedSummary(int receipts, int linesEach)
{
    FixedRows s;
    summaryTexts(s);
    s.mode = SummaryMode::Detailed;
    for (int r = 1; r <= receipts; ++r) {
        s.add(receiptRow(QStringLiteral("INV-6912%1").arg(r, 5, 10, QLatin1Char('0')),
            QStringLiteral(" ส่วนลด 10.00 บาท"), QStringLiteral(" ยอดรวม 740.00 บาท"),
            QStringLiteral(" หักส่วนลดเหลือ 730.00 บาท")));
        for (int l = 1; l <= linesEach; ++l)
            s.add({ .code = QStringLiteral("885000%1").arg(l),
                .name = QStringLiteral("ขนม %1").arg(l),
                .description = QStringLiteral("ถุงเล็ก"),
                .quantity = QStringLiteral("%1").arg(l),
                .cost = QStringLiteral("50.00"),
                .price = QStringLiteral("74.00"),
                .amount = QStringLiteral("%1.00").arg(74 * l) });
    }
    return s;
}
