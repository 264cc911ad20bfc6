#pragma once
#include "shell/TabLabel.h"
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <functional>

class KasmoButton;
struct LockKeyState;
class QTimer;

// The program's main window: the tab bar with the low-stock alert, one page at a time, the
// status bar whose first panel names the open page, and the orderly shut-down.
class MainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // The windows of the other folders, which this folder cannot name. The start-up fills
    // them once (AppWindows.h); an empty entry leaves its tab without effect.
    struct Windows
    {
        std::function<QWidget *()> salePage; // loaded
        std::function<QWidget *()> stockPage; // loaded
        std::function<QWidget *()> summaryPage; // loaded
        std::function<void()> showSettings; // modal
        std::function<void()> showLabels; // modal
        std::function<void()> showLowStock; // on the open stock page
        std::function<void()> rereadSaleSettings; // on the open sale page
    };
    static void setWindows(const Windows &w);
    static const Windows &windows();

    MainFrame();
    ~MainFrame() override;

    // The loaded frame, or nullptr.
    static MainFrame *existing();
    // Loads the frame for the signed-in user and shows it.
    static MainFrame *showFrame();

    // The pages the tabs open; None is the start page.
    enum class Page { None, Sale, Stock, Summary };
    // Which page the loaded frame shows, as its first status panel names it ("หน้าร้าน",
    // "คลังสินค้า", "สรุปยอดการขาย", empty for None); None without a frame. Set only by the
    // page tabs.
    static Page openPage();

    // The low-stock alert of the stock page: with n > 0 the button shows "(n) การแจ้งเตือน" on
    // RGB(219,159,158), visible and enabled; with 0 it is hidden and disabled.
    void showLowStockAlert(int count);

    // The open page (the start page after the load), or nullptr.
    QWidget *activePage() const { return m_page; }

    // Ends the program as the close does once the question is answered: every window unloads,
    // the temporary files go, the database closes and the program ends with status 0.
    void shutDown();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class TabPicture { SaleOff = 1, SaleOn, StockOff, StockOn, SummaryOff, SummaryOn };

    void setUpForSignedInUser();
    void showTabPage(Page page);
    void openSettings();
    void showLowStock();
    void placeBannerAndAlert();
    // False when the user chose Cancel.
    bool confirmQuit();
    bool closeOpenPages();
    void showPage(QWidget *page);
    void updateClockPanels();
    void updateLockPanels(quint32 nativeModifiers);
    void showLockPanels(const LockKeyState &keys);
    static QPixmap tabPicture(TabPicture picture);

    QWidget *tabBar = nullptr;
    QLabel *banner = nullptr;
    TabLabel *saleTab = nullptr;
    TabLabel *stockTab = nullptr;
    TabLabel *summaryTab = nullptr;
    TabLabel *settingsTab = nullptr;
    QLabel *saleTabPicture = nullptr;
    QLabel *stockTabPicture = nullptr;
    QLabel *summaryTabPicture = nullptr;
    QLabel *settingsTabPicture = nullptr;
    KasmoButton *lowStockAlertButton = nullptr;
    QWidget *pageHost = nullptr;
    QPointer<QWidget> m_page;
    Page m_openPage = Page::None;
    QLabel *pageNamePanel = nullptr;
    QLabel *capsPanel = nullptr;
    QLabel *numPanel = nullptr;
    QLabel *datePanel = nullptr;
    QLabel *timePanel = nullptr;
    QTimer *m_clock = nullptr;
    bool m_shuttingDown = false;
};
