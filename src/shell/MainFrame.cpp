/*
 * Builds the program's main window: a fixed-height tab bar of picture-and-caption tabs plus a
 * low-stock alert button, a page host showing one page at a time, and a status bar with page-name,
 * CAPS, NUM, date and time panels. The pages and modal windows come from a process-wide Windows
 * record set through setWindows, so each tab calls out through a std::function. A tab click
 * unloads every open page before building the next, and the window registry supplies the single
 * frame and its pages. Closing asks for confirmation and then runs shutDown, whose own unloading
 * closes the frame without asking again.
 */
#include "MainFrame.h"
#include "Messages.h"
#include "SignInWindow.h"
#include "SignedInUser.h"
#include "StartPage.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/ui/Clock.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/ProgramEnd.h"
#include "shell/ShopDatabase.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// Resources of a static library are registered by hand.
static void initShellResources()
{
    // The constructor calls this before it loads the first ':/shell/' picture, so those paths
    // resolve.
    Q_INIT_RESOURCE(shell);
}

namespace {

MainFrame::Windows &registered()
{
    // A function-local static, so the record exists on first use and is shared by every caller;
    // setWindows replaces it whole.
    static MainFrame::Windows w;
    return w;
}

// Skip-on-failure: a failing step is skipped and the next one runs.
constexpr SkippingStep step("MainFrame");

// The bare captions; showTabPage puts '&' in front of the chosen tab's caption and restores the
// others to these.
const QString saleCaption = QStringLiteral("ขายสินค้า");
const QString stockCaption = QStringLiteral("คลังสินค้า");
const QString summaryCaption = QStringLiteral("สรุปยอดการขาย");
const QString settingsCaption = QStringLiteral("ตั้งค่าโปรแกรม");

// Tab bar height in pixels. The 32-pixel pictures and the alert button are centred on it: (64 -
// 32) / 2 = 16 pixels from the top.
constexpr int BarHeight = 64;
// Distance, in twips, from the window's right edge back to the alert button's left edge;
// placeBannerAndAlert turns it into pixels.
constexpr int AlertLeftTwips = 2500;

} // namespace

// ---------------------------------------------------------------------------------------------

void MainFrame::setWindows(const Windows &w)
{
    registered() = w;
}

const MainFrame::Windows &MainFrame::windows()
{
    return registered();
}

MainFrame *MainFrame::existing()
{
    // Only looks up and never creates; openPage and showFrame rely on that to tell whether a frame
    // is loaded.
    return WindowRegistry::find<MainFrame>();
}

MainFrame::Page MainFrame::openPage()
{
    MainFrame *f = existing();
    return f ? f->m_openPage : Page::None;
}

MainFrame *MainFrame::showFrame()
{
    MainFrame *f = existing();
    if (!f) {
        // The frame is created only here, so the per-user setup runs once per frame. A later
        // showFrame only shows it again.
        f = WindowRegistry::instance<MainFrame>();
        f->setUpForSignedInUser();
    }
    f->show();
    return f;
}

QPixmap MainFrame::tabPicture(TabPicture picture)
{
    // Settings has no on/off pair, so the constructor loads its picture directly.
    switch (picture) {
    case TabPicture::SaleOff:
        return QPixmap(QStringLiteral(":/shell/sale_off.png"));
    case TabPicture::SaleOn:
        return QPixmap(QStringLiteral(":/shell/sale_on.png"));
    case TabPicture::StockOff:
        return QPixmap(QStringLiteral(":/shell/stock_off.png"));
    case TabPicture::StockOn:
        return QPixmap(QStringLiteral(":/shell/stock_on.png"));
    case TabPicture::SummaryOff:
        return QPixmap(QStringLiteral(":/shell/summary_off.png"));
    case TabPicture::SummaryOn:
        return QPixmap(QStringLiteral(":/shell/summary_on.png"));
    }
    // A value outside the enum gives an empty pixmap.
    return {};
}

MainFrame::MainFrame()
{
    initShellResources();
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(Msg::FrameTitle);
    setWindowIcon(QIcon(QStringLiteral(":/shell/sale_on.png")));

    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    // Zero margins and spacing put the tab bar flush on top of the page host.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    tabBar = new QWidget(central);
    tabBar->setObjectName(QStringLiteral("tabBar"));
    tabBar->setFixedHeight(BarHeight);
    v->addWidget(tabBar);

    banner = new QLabel(tabBar);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(QPixmap(QStringLiteral(":/shell/banner.png")));
    banner->setScaledContents(true);
    // 800 wide only at first; placeBannerAndAlert stretches it to the window's width on every
    // resize.
    banner->setGeometry(0, 0, 800, BarHeight);

    QFont tabFont = font();
    tabFont.setPointSizeF(11);
    tabFont.setBold(true);
    // Running left edge shared by the addTab calls, so the tabs are laid out left to right in call
    // order.
    int x = 10;
    auto addTab = [&](const char *name, const QString &caption, const QPixmap &picture,
                      TabLabel *&tab, QLabel *&pictureLabel) {
        auto *pic = new QLabel(tabBar);
        pic->setObjectName(QLatin1String(name) + QStringLiteral("Picture"));
        pic->setPixmap(picture);
        pic->setCursor(Qt::PointingHandCursor);
        pic->setGeometry(x, (BarHeight - 32) / 2, 32, 32);
        // The frame filters the picture's events so that a click on the picture acts as a click on
        // its caption (see eventFilter).
        pic->installEventFilter(this);
        pictureLabel = pic;

        tab = new TabLabel(caption, tabBar);
        tab->setObjectName(QLatin1String(name));
        tab->setFont(tabFont);
        // White on the bar; a tab the user has no right to shows greyed.
        tab->setStyleSheet(QStringLiteral(
            "QLabel { color: white; } QLabel:disabled { color: rgb(140, 150, 165); }"));
        // The caption's width must be fixed from its font first, because it advances x below.
        tab->adjustSize();
        tab->move(x + 38, (BarHeight - tab->height()) / 2);
        // Each tab takes 32 for the picture, 6 for the gap, the caption's width and 26 of spacing.
        // E.g. a 90-pixel caption starting at x = 10 puts the next tab at 10 + 38 + 90 + 26 = 164.
        x += 38 + tab->width() + 26;
    };
    addTab("saleTab", saleCaption, tabPicture(TabPicture::SaleOff), saleTab, saleTabPicture);
    addTab("stockTab", stockCaption, tabPicture(TabPicture::StockOff), stockTab, stockTabPicture);
    addTab("summaryTab", summaryCaption, tabPicture(TabPicture::SummaryOff), summaryTab,
        summaryTabPicture);
    addTab("settingsTab", settingsCaption, QPixmap(QStringLiteral(":/shell/settings.png")),
        settingsTab, settingsTabPicture);
    connect(saleTab, &TabLabel::clicked, this, [this] { showTabPage(Page::Sale); });
    connect(stockTab, &TabLabel::clicked, this, [this] { showTabPage(Page::Stock); });
    connect(summaryTab, &TabLabel::clicked, this, [this] { showTabPage(Page::Summary); });
    // Settings opens a window through Windows instead of a page, so it never changes m_openPage or
    // the pictures.
    connect(settingsTab, &TabLabel::clicked, this, &MainFrame::openSettings);

    lowStockAlertButton = KasmoButton::fromBag(
        tabBar, ButtonPresets::pageButton(QStringLiteral("การแจ้งเตือน"), ButtonPresets::FaceRose));
    lowStockAlertButton->setObjectName(QStringLiteral("lowStockAlertButton"));
    // 600 is only the starting left edge; on each resize it is moved relative to the right edge.
    lowStockAlertButton->setGeometry(600, (BarHeight - 32) / 2, 150, 32);
    // Stays hidden until showLowStockAlert gets a positive count.
    lowStockAlertButton->setVisible(false);
    connect(lowStockAlertButton, &KasmoButton::Click, this, &MainFrame::showLowStock);

    pageHost = new QWidget(central);
    pageHost->setObjectName(QStringLiteral("pageHost"));
    auto *hostLayout = new QVBoxLayout(pageHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the page host all the height the fixed tab bar does not take.
    v->addWidget(pageHost, 1);
    setCentralWidget(central);

    // The status bar: the page name, then what the platform's status bar kept by itself.
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(true);
    auto addPanel = [bar](const char *name) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QLatin1String(name));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setAlignment(Qt::AlignCenter);
        return panel;
    };
    pageNamePanel = addPanel("pageNamePanel");
    pageNamePanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stretch 1 lets the page name take the bar's spare width. The four permanent panels added
    // next stay at the right end.
    bar->addWidget(pageNamePanel, 1);
    capsPanel = addPanel("capsPanel");
    numPanel = addPanel("numPanel");
    datePanel = addPanel("datePanel");
    timePanel = addPanel("timePanel");
    for (QLabel *panel : { capsPanel, numPanel, datePanel, timePanel })
        bar->addPermanentWidget(panel);
    capsPanel->setText(QStringLiteral("CAPS"));
    numPanel->setText(QStringLiteral("NUM"));
    // A disabled panel shows greyed; showLockPanels enables CAPS or NUM while that lock is on.
    capsPanel->setEnabled(false);
    numPanel->setEnabled(false);
    m_clock = new QTimer(this);
    // Ticks every second to refresh the date, time and lock panels. The direct call below fills
    // them before the first tick.
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainFrame::updateClockPanels);
    m_clock->start();
    updateClockPanels();
    // CAPS and NUM as the keyboard shows them from the start, where the window system says.
    if (const std::optional<LockKeyState> keys = LockKeys::current())
        showLockPanels(*keys);
    // Installed on the application, so key events of every widget pass through eventFilter and the
    // lock panels follow keys pressed anywhere in the program. The destructor removes it again.
    qApp->installEventFilter(this);

    // The placement makes it smaller on a screen too small for it, title bar and borders included.
    resize(1024, 720);
}

MainFrame::~MainFrame()
{
    qApp->removeEventFilter(this);
}

void MainFrame::updateClockPanels()
{
    const QDateTime now = Clock::now();
    // Day/month/four-digit year, and the time as 24-hour hours and minutes.
    datePanel->setText(now.toString(QStringLiteral("dd/MM/yyyy")));
    timePanel->setText(now.toString(QStringLiteral("HH:mm")));
    // A lock key pressed in another program shows here within the second.
    if (const std::optional<LockKeyState> keys = LockKeys::current())
        showLockPanels(*keys);
}

void MainFrame::showLockPanels(const LockKeyState &keys)
{
    capsPanel->setEnabled(keys.caps);
    numPanel->setEnabled(keys.num);
}

// After a key: the keyboard's own indicators where the window system tells them, else the
// key event's X11 modifier state; platforms that report neither leave the panels as they are.
void MainFrame::updateLockPanels(quint32 nativeModifiers)
{
    // The native modifiers are used only when LockKeys gives no state.
    if (const std::optional<LockKeyState> keys = LockKeys::current()) {
        showLockPanels(*keys);
        return;
    }
    // The bit named LockMask drives CAPS and Mod2Mask drives NUM. E.g. modifiers 0x12 light both
    // panels, and 0x10 lights only NUM.
    constexpr quint32 LockMask = 0x02, Mod2Mask = 0x10;
    showLockPanels({ bool(nativeModifiers & LockMask), bool(nativeModifiers & Mod2Mask) });
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        // When LockKeys answers, the modifiers are ignored anyway. Otherwise only xcb key events
        // are used, and only those carrying a nonzero modifier or scan code, so an event with both
        // at zero cannot switch both panels off.
        if (LockKeys::current())
            updateLockPanels(k->nativeModifiers());
        else if (QGuiApplication::platformName() == QLatin1String("xcb")
            && (k->nativeModifiers() != 0 || k->nativeScanCode() != 0))
            updateLockPanels(k->nativeModifiers());
    }
    // Built for every event of every object, since the filter sits on the application.
    const std::pair<QLabel *, TabLabel *> pictures[]
        = { { saleTabPicture, saleTab }, { stockTabPicture, stockTab },
              { summaryTabPicture, summaryTab }, { settingsTabPicture, settingsTab } };
    for (const auto &[picture, tab] : pictures) {
        if (watched == picture && event->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(event);
            // A disabled tab takes no clicks through its picture either.
            if (m->button() == Qt::LeftButton && tab->isEnabled())
                emit tab->clicked();
            // Every mouse release on a tab picture is consumed, including right-button releases
            // and releases on disabled tabs, so none reaches the picture itself.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::setUpForSignedInUser()
{
    WindowPlacement::centre(this);
    // The skin is the Fusion style, set for the whole program at start.
    if (SignedInUser::signInOn == 1) {
        setWindowTitle(Msg::frameTitleWithUser(SignedInUser::name));
        const std::pair<bool, std::pair<TabLabel *, QLabel *>> tabs[] = {
            { SignedInUser::maySell, { saleTab, saleTabPicture } },
            { SignedInUser::mayManageStock, { stockTab, stockTabPicture } },
            { SignedInUser::mayViewSummary, { summaryTab, summaryTabPicture } },
            { SignedInUser::mayChangeSettings, { settingsTab, settingsTabPicture } },
        };
        for (const auto &[allowed, tab] : tabs) {
            if (!allowed) {
                tab.first->setEnabled(false);
                tab.second->setEnabled(false);
            }
        }
    } else {
        SignedInUser::name = Msg::AdminUser;
        SignedInUser::position = Msg::AdminPosition;
    }
    // The start page is shown without touching m_openPage, which stays None.
    showPage(WindowRegistry::instance<StartPage>());
}

void MainFrame::showPage(QWidget *page)
{
    // A null page, e.g. from a factory that built nothing, leaves whatever is shown as it is.
    if (!page)
        return;
    // Reparenting only when the page is not yet in the host keeps it from being added to the
    // layout twice.
    if (page->parentWidget() != pageHost) {
        page->setParent(pageHost, Qt::Widget);
        pageHost->layout()->addWidget(page);
    }
    m_page = page;
    page->show();
    page->raise();
}

bool MainFrame::closeOpenPages()
{
    // m_page is a QPointer, so a page deleted while unloading reads as null and ends the loop.
    while (m_page) {
        // Held in a local QPointer because unload may delete the page; a deleted page then needs
        // no detaching.
        QPointer<QWidget> page = m_page;
        if (!WindowRegistry::unload(page))
            return false; // the page kept itself open: stay on it
        // A page that survived unloading and is still current is detached from the host, so it no
        // longer shows there.
        if (page && page == m_page)
            m_page->setParent(nullptr);
        m_page = nullptr;
    }
    return true;
}

void MainFrame::showTabPage(Page tab)
{
    // A click on the tab already open does nothing, so its page is not rebuilt.
    if (m_openPage == tab)
        return;
    // If a page refuses to close, nothing below runs: pictures, captions and m_openPage all stay
    // as they were.
    if (!closeOpenPages())
        return;
    // The alert belongs to the stock page. Leaving for another tab hides it, while opening Stock
    // keeps whatever showLowStockAlert last set.
    if (tab != Page::Stock) {
        lowStockAlertButton->setVisible(false);
        lowStockAlertButton->setEnabled(false);
    }
    // The chosen tab's picture lights up and its caption carries the access key.
    saleTabPicture->setPixmap(
        tabPicture(tab == Page::Sale ? TabPicture::SaleOn : TabPicture::SaleOff));
    stockTabPicture->setPixmap(
        tabPicture(tab == Page::Stock ? TabPicture::StockOn : TabPicture::StockOff));
    summaryTabPicture->setPixmap(
        tabPicture(tab == Page::Summary ? TabPicture::SummaryOn : TabPicture::SummaryOff));
    const auto caption
        = [](bool chosen, const QString &text) { return chosen ? QLatin1Char('&') + text : text; };
    // Only the chosen tab's caption gets the '&'; the other two go back to their plain text.
    saleTab->setCaption(caption(tab == Page::Sale, saleCaption));
    stockTab->setCaption(caption(tab == Page::Stock, stockCaption));
    summaryTab->setCaption(caption(tab == Page::Summary, summaryCaption));

    const Windows &w = windows();
    // Settings never reaches here, so any tab other than Sale or Stock takes the summary factory.
    const std::function<QWidget *()> &make = tab == Page::Sale ? w.salePage
        : tab == Page::Stock                                   ? w.stockPage
                                                               : w.summaryPage;
    // An empty factory leaves the host without a page but still records the tab as open and names
    // it in the status bar.
    if (make)
        showPage(make());
    m_openPage = tab;
    pageNamePanel->setText(tab == Page::Sale ? Msg::PageSale
            : tab == Page::Stock             ? Msg::PageStock
                                             : Msg::PageSummary);
}

void MainFrame::openSettings()
{
    // An empty entry makes the Settings tab do nothing.
    if (windows().showSettings)
        windows().showSettings();
}

void MainFrame::showLowStock()
{
    if (windows().showLowStock)
        windows().showLowStock();
}

void MainFrame::showLowStockAlert(int count)
{
    // A count of zero or below hides and disables the button. E.g. 3 shows '(3)' in front of the
    // alert caption.
    if (count > 0) {
        lowStockAlertButton->setVisible(true);
        lowStockAlertButton->setEnabled(true);
        lowStockAlertButton->setCaption(Msg::lowStockAlert(count));
        lowStockAlertButton->setBackColor(kasmoRGB(219, 159, 158));
    } else {
        lowStockAlertButton->setVisible(false);
        lowStockAlertButton->setEnabled(false);
    }
}

void MainFrame::placeBannerAndAlert()
{
    // Two separate steps, so a failing banner resize still lets the alert button move.
    step([this] { banner->setGeometry(0, 0, width(), BarHeight); });
    step([this] {
        // Keeps the alert at a fixed distance from the right edge and at its current height.
        lowStockAlertButton->move(
            width() - Twips::toPixelsX(AlertLeftTwips), lowStockAlertButton->y());
    });
}

void MainFrame::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first, so width() already gives the new size.
    QMainWindow::resizeEvent(e);
    placeBannerAndAlert();
}

bool MainFrame::confirmQuit()
{
    // Cancel is the default answer, and any answer but OK keeps the program running.
    if (MsgBox(Msg::ConfirmQuit, MsgButtons::OkCancel, MsgIcon::Question, Msg::ConfirmQuitTitle,
            MsgResult::Cancel, this)
        != MsgResult::Ok)
        return false;
    shutDown();
    return true;
}

void MainFrame::shutDown()
{
    // Set before unloading, because unloadAll also closes this frame and closeEvent must then
    // accept without asking.
    m_shuttingDown = true;
    // Each step runs even if the one before it failed, so the database still closes after a failed
    // unload.
    step([] { WindowRegistry::unloadAll(); });
    step([] { deleteTempFiles(); });
    step([] { ShopDatabase::close(); });
    endProgram();
}

void MainFrame::closeEvent(QCloseEvent *e)
{
    // The shut-down's own unloading reaches the frame too: it closes without asking again.
    if (m_shuttingDown || confirmQuit())
        e->accept();
    else
        e->ignore();
}
