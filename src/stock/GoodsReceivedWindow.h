#pragma once
#include "sale/LineGridTarget.h"
#include "stock/StockUpdate.h"
#include <QDateTime>
#include <QDialog>

class DataGrid;
class KasmoButton;
class QFrame;
class QLabel;
class QLineEdit;
struct SaleProduct;

// The stock update window ("อัพเดทสต๊อก"): goods received. Products come in by their code
// (scanner or keyboard) or from the product search dialog, one line per product with its
// quantity, cost price and line total; the save raises the stock under a new document number
// and can print the goods-received document. The lines are a StockUpdate value that the grid
// shows; the save goes through StockUpdateStore, the printout through a GoodsReceivedDocument
// made from the lines and what the save stored.
class GoodsReceivedWindow : public QDialog, public LineGridTarget
{
    Q_OBJECT
public:
    GoodsReceivedWindow();
    ~GoodsReceivedWindow() override;

    // How the stock page opens the window: a fresh instance, modal, unloaded when it closes.
    // True when a save completed.
    static bool showModal();

    // The received lines as the grid shows them.
    const StockUpdate &lines() const { return m_doc; }

    // What the product search and quantity dialogs do to the lines.
    QString lineName(int row) const override;
    QString lineDescription(int row) const override;
    // One more unit of the product, valued at its cost price: a new line on top or 1 more on
    // its line. The code box and the search dialog both add through here.
    void addLine(const SaleProduct &product) override;
    void setQuantity(int row, qint64 quantity) override;

    // The document-number box until a save has given the number.
    static const QString AutoNumberText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildControls();
    void startDocument();
    void setUpGrid();
    void stretchToSize();
    // F9, F12, Delete and Esc of the window; true when the key is used up.
    bool runCommandKey(Qt::Key key);
    void takeCode(); // Enter in the code box
    void showLine(int row);
    // The total of all lines ("0.00" with none).
    QString totalText() const;
    void showTotal();
    void showDocumentNumber(const QString &number);
    void focusCodeBox();
    void setCodeBoxColour(unsigned bgr);

    void searchProducts();
    void editLineQuantity();
    void deleteLine();
    void leave();
    void save();
    void saveAndPrint();
    void saveDocument(bool print);
    void printDocument();

    QFrame *headerBand = nullptr;
    QLabel *headerBanner = nullptr;
    QLabel *headingLabel = nullptr;
    QFrame *headingRule = nullptr;
    QLabel *dateCaption = nullptr;
    QLabel *dateLabel = nullptr;
    QLabel *numberCaption = nullptr;
    QLineEdit *documentNumberBox = nullptr; // read-only
    QLabel *remarkCaption = nullptr;
    QLineEdit *remarkBox = nullptr;
    QLabel *totalPanel = nullptr;
    QLabel *totalCaption = nullptr;
    QLabel *totalLabel = nullptr;
    QFrame *codeBand = nullptr;
    QFrame *codeBandRule = nullptr;
    QLabel *codeCaption = nullptr;
    QLineEdit *codeBox = nullptr;
    KasmoButton *searchButton = nullptr;
    // Received lines: 0 PK (hidden), 1 code, 2 " " & name, 3 description, 4 quantity, 5 unit,
    // 6 cost price, 7 amount, 8 never filled. Row 1 is the top line.
    DataGrid *lineGrid = nullptr;
    QFrame *buttonBar = nullptr;
    QFrame *buttonBarEdge = nullptr;
    QFrame *buttonBarRule = nullptr;
    KasmoButton *saveButton = nullptr; // F9
    KasmoButton *saveAndPrintButton = nullptr; // F12
    KasmoButton *deleteLineButton = nullptr; // Del
    KasmoButton *leaveButton = nullptr;

    StockUpdate m_doc;
    QDateTime m_begun; // when the document was begun, as its date caption shows
    QString m_documentNumber; // as the number box shows it: AutoNumberText until a save
    QString m_remark; // as the save cleaned and stored it, for the printout
};
