#pragma once
#include "sale/SaleRules.h"
#include "stock/GoodsReceivedDocument.h"
#include "stock/StockReportSource.h"

#include <QMap>
#include <QStringList>
#include <memory>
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

// A copy of any source, for tables of cases over several kinds.
template <class Source> std::shared_ptr<const StockReportSource> shared(const Source &source)
{
    return std::make_shared<Source>(source);
}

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

// Products 1 to n as they come in: codes, names and descriptions with blanks at their ends (as
// stored texts may have them), a cost price of 5.50.
inline std::vector<SaleProduct> receivedProducts(int n)
{
    std::vector<SaleProduct> products;
    for (int i = 1; i <= n; ++i) {
        SaleProduct p;
        p.pk = i;
        p.code = QStringLiteral(" 885%1 ").arg(i, 6, 10, QLatin1Char('0'));
        p.name = QStringLiteral(" น้ำดื่ม ตราช้าง %1").arg(i);
        p.description = QStringLiteral("ขวด 600 มล. ");
        p.unit = QStringLiteral("ขวด");
        p.cost = Currency::fromText(QStringLiteral("5.50"));
        products.push_back(p);
    }
    return products;
}

// A goods-received document over those products, 12 of each (66.00 a line), the first on top,
// begun 08/12/2026 23:05:09 and saved as SA-691200007.
inline GoodsReceivedDocument goodsReceived(const std::vector<SaleProduct> &products,
    const QString &remark = QStringLiteral("รับของจากร้านส่ง"))
{
    StockUpdate lines;
    for (auto p = products.rbegin(); p != products.rend(); ++p) { // a new line goes on top
        lines.add(*p);
        lines.setQuantity(1, 12);
    }
    return GoodsReceivedDocument(lines, QDateTime(QDate(2026, 12, 8), QTime(23, 5, 9)),
        QStringLiteral("SA-691200007"), remark);
}

inline GoodsReceivedDocument goodsReceived(int n)
{
    return goodsReceived(receivedProducts(n));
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
