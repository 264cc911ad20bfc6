#pragma once
#include "receipt/ReceiptLayout.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ScrollingContent;
class ReportViewer;
class KasmoButton;

// The receipt window ("ตั้งค่าการพิมพ์"): shows and edits the receipt's set-up (ReceiptSetup,
// row 1 of tblSetPrint through ReceiptSetupStore) and shows the receipt in its viewer. Its
// opener says which receipt it shows: the set-up's sample lines, or the sale being saved.
class ReceiptWindow : public QDialog
{
    Q_OBJECT
public:
    // sale: the stored sale the receipt prints (null for the set-up).
    explicit ReceiptWindow(ReceiptSource source = ReceiptSource::SetUp,
        const StoredSale *sale = nullptr, QWidget *parent = nullptr);
    ~ReceiptWindow() override;

    // Loads the window from row 1 and shows it modally. It prints nothing by itself: a sale's
    // receipt printed at once never opens it (printSaleReceipt).
    static void open(
        ReceiptSource source, QWidget *parent = nullptr, const StoredSale *sale = nullptr);

    // Reads row 1 through ReceiptSetupStore over the boxes' set-up and shows it as load(setup).
    void load();
    // Shows `setup` in the boxes and previews. Ticking print-at-once here saves or previews,
    // as any tick of it does.
    void load(const ReceiptSetup &setup);

    // The set-up as the boxes hold it now (what the user typed).
    ReceiptSetup receiptSetup() const;
    // The receipt the viewer holds now.
    ReceiptLayout *report() const { return m_report.get(); }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildWindow();
    void placeControls();
    void showSetup(const ReceiptSetup &setup);
    // False only when the store was refused (and told); a check that stops stores nothing.
    bool saveOrPreview();
    void showPreview();
    bool storeLayout();
    void choosePaper(const QString &width, const QString &length, bool editable);
    bool checkBoxes();
    QString footerText() const;
    QLineEdit *lineBoxOf(ReceiptSetup::Field field) const; // nullptr for the footer
    QWidget *boxOf(ReceiptSetup::Field field) const;

    QLineEdit *headerLine1Box;
    QLineEdit *headerLine1SizeBox;
    QLineEdit *headerLine2Box;
    QLineEdit *headerLine2SizeBox; // also the receipt number's line
    QLineEdit *paperWidthBox;
    QLineEdit *paperLengthBox;
    QLineEdit *topMarginBox;
    QLineEdit *bottomMarginBox;
    QLineEdit *leftMarginBox;
    QLineEdit *rightMarginBox;
    QLineEdit *itemSizeBox;
    QLineEdit *totalsSizeBox;
    QLineEdit *footerSizeBox;
    QPlainTextEdit *footerBox;
    QCheckBox *headerLine1BoldCheck;
    QCheckBox *headerLine2BoldCheck;
    QCheckBox *unitPriceCheck;
    QCheckBox *printAtOnceCheck;
    KasmoButton *saveButton;
    QPushButton *a4Button, *a5Button, *paper80mmButton, *paper58mmButton, *customPaperButton;
    QPushButton *exportPdfButton, *exportExcelButton;
    QLabel *banner;
    ReportViewer *receiptViewer;

    const ReceiptSource m_source;
    const StoredSale *m_sale;
    std::unique_ptr<ReceiptLayout> m_report;
    ScrollingContent *m_scrolling = nullptr;
    QWidget *m_leftColumn = nullptr;
    QLabel *m_footerLabel = nullptr;
};
