#pragma once
#include "sale/Counters.h"
#include "sale/LineGridTarget.h"
#include "sale/Sale.h"
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class DataGrid;
class KasmoButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
struct StoredSale;

// The sale page. It holds the sale being entered as a Sale value, shows it in the sale grid and
// the figures, and changes it only through the sale's rules; nothing reads a figure back from
// the screen. In return mode the page shows a stored bill instead and returns it whole or line
// by line.
class SalePage : public QWidget, public LineGridTarget
{
    Q_OBJECT
public:
    explicit SalePage(QWidget *parent = nullptr);
    ~SalePage() override;

    // The sale on the page.
    const Sale &sale() const { return m_sale; }

    // Reads the save question and the cash drawer switches again (the settings window changed
    // them).
    void readSwitches();
    // The cash drawer as the page last read it.
    const DrawerSetting &drawer() const { return m_drawer; }
    // What the search and quantity dialogs do to the sale (LineGridTarget).
    QString lineName(int row) const override;
    QString lineDescription(int row) const override;
    void addLine(const SaleProduct &product) override;
    void setQuantity(int row, qint64 quantity) override;

    // Windows of other folders that the page opens; set once at start-up. An empty one does
    // nothing. printReceipt runs after the sale is stored and before the page is emptied.
    struct Windows
    {
        std::function<void(QWidget *, const StoredSale &)>
            printReceipt; // the receipt window on the stored sale
    };
    static void setWindows(const Windows &w);
    static const Windows &windows();

    // The line count text under the price list.
    static QString lineCountText(int rows);
    // The page's colours.
    static QColor colour(unsigned bgr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void buildControls();
    void placeDesign();
    void startSelling();
    void arrangeControls();
    // F1, F4, F5, F9, F12, Delete, Up, Left and Right; true when the key is used up.
    bool runPageKey(Qt::Key key);
    void emptyTotals();
    void showPicture(const QString &file);
    // Shows the picture of a product from its stored picture file name (PDpic).
    void showProductPicture(const QString &storedName);
    void setBoxColour(QLineEdit *box, unsigned bgr);
    void focusCodeBox();
    void resetGrid(); // no lines, the grid formatted
    void showSale(); // the grid and the line count from the sale
    QStringList lineCells(const SaleLine &line) const; // one grid row's texts
    void showMark(int index); // the line's price mark on its unit-price cell
    void showTotals();
    // The change figure: the sale's change, or in return mode the refund so far.
    void showChange(Currency change);
    // Runs a change of the sale; one that would take a figure beyond money is refused
    // (refuseMoney) and the sale stays as it was. True when the change was made.
    bool changeSale(const std::function<void()> &change);
    // The page's one refusal of an amount beyond money: the discount and cash boxes show the
    // sale's figures again, and the cashier is told.
    void refuseMoney();
    // The discount and cash boxes show the sale's figures where they read otherwise.
    void showPayment();
    void removeLine();
    void emptyPage(const QString &status); // after a hold or a clear

    void takeCode(); // Enter in the code box: the scanned product, or the bill to return
    void changeDiscountKind();
    // The one place the sale's price list changes; the list shows it. Outside return mode the
    // sale starts again.
    void changePriceList(PriceType type);
    // Stores the ask-before-saving switch (row 5); false when the store was refused (and told),
    // and the switch then shows row 5 again.
    bool saveAskSwitch(bool on);
    void applyDiscount();
    void applyCash();
    void showLineProduct(int row);
    bool gridKey(Qt::Key key); // true when the key is used up
    void openProductSearch();
    void showShortcuts();

    void saveSale(bool print);
    void saveAndPrint();
    // The drawer step; false (with the reason) when the drawer could not be signalled.
    bool openDrawer(QString *error = nullptr);

    // Clear, hold and recall (SalePageHold.cpp).
    void clearSale();
    void holdSale();
    void recallSale();

    // Return mode (SalePageReturn.cpp).
    void enterReturnMode();
    void loadBill();
    void returnWholeBill();
    void leaveReturnMode();
    void changeOrReturnLine();
    // A stored return of `returned` units of line `row` of the loaded bill, `remaining` of
    // them staying: the grid, the refund and the figures follow.
    void showLineReturned(int row, qint64 returned, qint64 remaining);
    void openDrawerAfterReturn();

    QLabel *codeCaption = nullptr;
    QLabel *billNumberCaption = nullptr;
    QLineEdit *codeBox = nullptr;
    KasmoButton *searchButton = nullptr;
    QLabel *priceListCaption = nullptr;
    QComboBox *priceList = nullptr;
    QLabel *chosenPriceCaption = nullptr;
    QLabel *chosenPriceLabel = nullptr;
    DataGrid *saleGrid = nullptr;
    QLabel *discountCaption = nullptr;
    QLineEdit *discountBox = nullptr;
    QComboBox *discountKind = nullptr;
    QLabel *cashCaption = nullptr;
    QLineEdit *cashBox = nullptr;
    QLabel *totalLabel = nullptr; // also the status line
    QLabel *totalCaption = nullptr;
    QLabel *netLabel = nullptr;
    QLabel *netCaption = nullptr;
    QLabel *changeLabel = nullptr;
    QLabel *changeCaption = nullptr;
    QLabel *lineCountLabel = nullptr;
    QLabel *productPicture = nullptr;
    QLabel *pictureCaption = nullptr;
    QLabel *shortcutsLink = nullptr;
    QCheckBox *askBeforeSaving = nullptr;
    KasmoButton *saveButton = nullptr, *saveAndPrintButton = nullptr, *removeLineButton = nullptr,
                *returnModeButton = nullptr;
    KasmoButton *clearButton = nullptr, *holdButton = nullptr, *recallButton = nullptr;
    KasmoButton *loadBillButton = nullptr, *returnWholeBillButton = nullptr,
                *leaveReturnModeButton = nullptr;
    QLabel *titleLabel = nullptr, *separatorLabel = nullptr;
    QFrame *figuresPanel = nullptr, *gridRule = nullptr, *bottomPanel = nullptr;
    QFrame *figuresBack = nullptr, *cashBack = nullptr, *discountBack = nullptr,
           *headerBack = nullptr, *totalBack = nullptr, *netBack = nullptr, *changeBack = nullptr,
           *discountUnderline = nullptr, *cashUnderline = nullptr;
    QLabel *priceListBar = nullptr, *bahtSign = nullptr, *keyboardIcon = nullptr,
           *headerBar = nullptr;

    DrawerSetting m_drawer;
    bool m_billHasWholesaleLine = false; // the loaded bill's wholesale flag (return mode)
    bool m_returning = false; // return mode
    QString m_returnBillNo; // the receipt number of the bill loaded for return

    bool m_loading = false;
    Sale m_sale;
    std::optional<Sale> m_held;
    // What the change figure shows, to the satang: refunds add up as the cashier reads them.
    Currency m_change;
};
