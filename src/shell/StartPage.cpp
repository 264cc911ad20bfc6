/*
 * Builds the start page: a help box with notes and a clickable link to a local help page, a
 * welcome picture and a button that opens the label window. The widgets are made at fixed starting
 * places, and placeOnFrame moves them to distances measured in twips from the main frame's right
 * and bottom edges each time the page is resized. Each move and the help page's opening go through
 * their own step call.
 */
#include "StartPage.h"
#include "MainFrame.h"
#include "Messages.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WindowPlacement.h"
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Width in pixels of the help box; its height is whatever the layout needs at this width.
constexpr int HelpBoxWidth = 280;

constexpr SkippingStep step("StartPage");

// Plain text so the notes are never read as markup; word wrap lets them fit the narrow box.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

QUrl StartPage::supportUrl()
{
    // Delivered with the program, so it opens without a network: how to get Thai shown.
    return QUrl::fromLocalFile(ProgramFolder::file(QStringLiteral("data/help/fix/index.html")));
}

StartPage::StartPage()
{
    setObjectName(QStringLiteral("StartPage"));
    setWindowTitle(Msg::StartPageTitle);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    helpBox = new QGroupBox(QStringLiteral(" วิธีการแก้ปัญหา"), this);
    helpBox->setObjectName(QStringLiteral("helpBox"));
    QFont bold = helpBox->font();
    bold.setBold(true);
    helpBox->setFont(bold);
    // The notes use the box's font without bold, while the group box's own title stays bold.
    QFont plain = bold;
    plain.setBold(false);

    auto *v = new QVBoxLayout(helpBox);
    v->setSpacing(6);
    QLabel *n1 = note(
        QStringLiteral("* หากโปรแกรมไม่แสดงผลเป็น ภาษาไทย ขึ้นเป็น ภาษามั่วๆ ??? แก้ได้ดังนี้"), helpBox);
    n1->setFont(plain);
    v->addWidget(n1);

    // A plain label rather than a hyperlink: the click reaches openHelpPage through eventFilter.
    helpLink = new QLabel(QStringLiteral("[  ดูวิธีแก้คลิก  ]"), helpBox);
    helpLink->setObjectName(QStringLiteral("helpLink"));
    helpLink->setTextFormat(Qt::PlainText);
    helpLink->setCursor(Qt::PointingHandCursor);
    QFont link = plain;
    link.setUnderline(true);
    helpLink->setFont(link);
    helpLink->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    helpLink->installEventFilter(this);
    v->addWidget(helpLink, 0, Qt::AlignHCenter);

    auto *line = new QFrame(helpBox);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);

    QLabel *n2 = note(QStringLiteral("* หากเปิดดู วีดีโอ วิธีใช้ แล้วเด้ง Error ให้ทำการ Restart "
                                     "คอมใหม่ 1 คร้ง แล้วเปิดดูใหม่อีกครั้ง"),
        helpBox);
    n2->setFont(plain);
    v->addWidget(n2);

    auto *shape = new QFrame(helpBox);
    shape->setFixedHeight(6);
    shape->setStyleSheet(QStringLiteral("background: rgb(31, 111, 209); border-radius: 3px;"));
    v->addWidget(shape);

    // Starts at x 0, y 20; placeOnFrame moves only its x, so the y of 20 stays.
    helpBox->setGeometry(0, 20, HelpBoxWidth, v->totalHeightForWidth(HelpBoxWidth));

    welcomePicture = new QLabel(this);
    welcomePicture->setObjectName(QStringLiteral("welcomePicture"));
    welcomePicture->setPixmap(QPixmap(QStringLiteral(":/shell/welcome.png")));
    welcomePicture->adjustSize();

    // A copy of the page button preset with its font replaced by bold Tahoma 10 before the button
    // is built.
    PropertyBag design = ButtonPresets::pageButton(QStringLiteral("&สร้างบาร์โค๊ด"));
    design.write(QStringLiteral("FONT"), QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
    labelsButton = KasmoButton::fromBag(this, design);
    labelsButton->setObjectName(QStringLiteral("labelsButton"));
    // A starting place only: placeOnFrame moves both coordinates.
    labelsButton->setGeometry(0, 0, 220, 40);
    connect(labelsButton, &KasmoButton::Click, this, &StartPage::openLabelWindow);
}

void StartPage::placeOnFrame()
{
    MainFrame *frame = MainFrame::existing();
    // Without a frame the widgets stay where the constructor put them.
    if (!frame)
        return;
    // The places follow the frame's size, not this page's own.
    const int w = frame->width();
    const int h = frame->height();
    // The distances are in twips and are converted to pixels on each axis.
    auto x = [](int twips) { return Twips::toPixelsX(twips); };
    auto y = [](int twips) { return Twips::toPixelsY(twips); };
    // Each coordinate moves in its own step, keeping the other as it is: the picture's left edge
    // ends 4000 twips left of the frame's right edge and its top 5500 twips above the bottom.
    step([&] { welcomePicture->move(w - x(4000), welcomePicture->y()); });
    step([&] { welcomePicture->move(welcomePicture->x(), h - y(5500)); });
    // The help box sits 4350 twips left of the right edge; its top is not moved.
    step([&] { helpBox->move(w - x(4350), helpBox->y()); });
    // The button ends 4000 twips left of the right edge and 3000 twips above the bottom.
    step([&] { labelsButton->move(w - x(4000), labelsButton->y()); });
    step([&] { labelsButton->move(labelsButton->x(), h - y(3000)); });
}

void StartPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Every resize places the widgets again.
    placeOnFrame();
}

bool StartPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the link opens the page; the event is consumed then.
    if (watched == helpLink && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openHelpPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StartPage::openHelpPage()
{
    // No browser, no page: nothing is shown.
    step([] { QDesktopServices::openUrl(supportUrl()); });
}

void StartPage::openLabelWindow()
{
    // The label window's opener may be unset; then the click does nothing.
    if (MainFrame::windows().showLabels)
        MainFrame::windows().showLabels();
}
