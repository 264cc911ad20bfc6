/*
 * Provides the shared quantity window: a fixed-size dialog whose save button and Enter in the
 * large box both call the subclass's saveQuantity, while Esc and Enter at dialog level do nothing.
 * judgeQuantity admits digits only, at most four typed, and raises digitsCut when a digit meets a
 * full box; the next edit the person makes lowers it. showQuantity must run after lineCaption has
 * its text, because the box takes its accessible name from that caption.
 */
#include "sale/QuantityDialog.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/WindowPlacement.h"
#include "records/Codes.h"
#include "sale/SalePage.h"
#include "sale/SaleRules.h"
#include "sale/SaleUi.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QuantityDialog::QuantityDialog(const QString &name, const QString &title, const QPixmap &banner)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
        | Qt::WindowTitleHint);
    setFont(tahoma(8.25, false));

    saveButton = new QPushButton(QStringLiteral("บันทึกข้อมูล (Enter)"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setFont(tahoma(12.75, true));
    // Not auto-default, so Enter in the box does not also press the save button; EnterKey on the
    // box is what runs saveQuantity.
    saveButton->setAutoDefault(false);
    bannerImage = new QLabel(this);
    bannerImage->setObjectName(QStringLiteral("bannerImage"));
    bannerImage->setScaledContents(true);
    bannerImage->setPixmap(banner);
    lineCaption = new QLabel(QStringLiteral("คืนสินค้าเป็นจำนวน :"), this);
    lineCaption->setObjectName(QStringLiteral("lineCaption"));
    lineCaption->setFont(tahoma(9.75, true));
    setColour(lineCaption, QPalette::WindowText, SalePage::colour(rgbValue(21, 66, 139)));
    quantityBox = new QLineEdit(this);
    quantityBox->setObjectName(QStringLiteral("quantityBox"));
    quantityBox->setFont(tahoma(68.25, true));
    quantityBox->setAlignment(Qt::AlignCenter);
    quantityBox->setMaxLength(4);
    setColour(quantityBox, QPalette::Text, Qt::black);
    setColour(quantityBox, QPalette::Base, SalePage::colour(rgbValue(239, 200, 200)));

    Twips::place(saveButton, 0, 0, 3375, 2280);
    Twips::place(bannerImage, 3375, 0, 6525, 60);
    Twips::place(lineCaption, 3420, 70, 6420, 270);
    Twips::place(quantityBox, 3330, 340, 6570, 1935);
    setFixedSize(Twips::toPixelsX(9900), Twips::toPixelsY(2280));
    setTabOrder(quantityBox, saveButton);

    CharacterFilter::install(quantityBox, [this](char32_t typed) { return judgeQuantity(typed); });
    // textEdited fires for the person's changes, not for setText, so the flag raised by
    // judgeQuantity survives showQuantity and is lowered by the next real edit.
    connect(quantityBox, &QLineEdit::textEdited, this, [this] { digitsCut = false; });
    EnterKey::onEnter(quantityBox, [this] { saveQuantity(); });
    InputBoxes::refuseRightClick(quantityBox);
    quantityBox->installEventFilter(this);
    connect(saveButton, &QPushButton::clicked, this, [this] { saveQuantity(); });
}

bool QuantityDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == quantityBox && event->type() == QEvent::FocusIn)
        InputBoxes::setEnglishKeyboard();
    return QDialog::eventFilter(watched, event);
}

void QuantityDialog::keyPressEvent(QKeyEvent *e)
{
    // No cancel button: Esc means nothing; Enter belongs to the quantity box.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

QString QuantityDialog::lineLabel(
    const QString &before, const QString &name, const QString &description, const QString &after)
{
    // Each part is trimmed, then the joined pair again, so an empty description leaves no blank
    // before `after`: name " Soap" with description "" gives before + "Soap" + after.
    return before + trimBlanks(trimBlanks(name) + QLatin1Char(' ') + trimBlanks(description))
        + after;
}

void QuantityDialog::showQuantity(qint64 qty)
{
    const QString text = QString::number(qty);
    // A longer quantity widens the limit so that setText does not cut it: 12345 gives a limit of
    // 5, while 37 keeps 4.
    quantityBox->setMaxLength(qMax(4, int(text.size())));
    quantityBox->setText(text);
    InputBoxes::selectAllText(quantityBox);
    // The box is named by the label over it, which names the line.
    Accessibility::nameFromCaption(quantityBox, lineCaption->text());
}

CharacterFilter::Verdict QuantityDialog::judgeQuantity(char32_t typed)
{
    const CharacterFilter::Verdict digit = KeyFilters::digitsOnly(typed);
    // The characters left once typing replaces the selection decide: a box holding 1234 with
    // nothing selected leaves 4 and refuses the digit, but with all four selected it leaves 0 and
    // the digit is taken.
    if (digit && quantityBox->text().size() - quantityBox->selectedText().size() >= 4) {
        digitsCut = true;
        return std::nullopt;
    }
    return digit;
}
