#pragma once
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// What assistive technology (screen readers, automation) reads of the controls.
namespace Accessibility {

// A caption as it is read: the access-key "&" taken out ("&&" stays one "&"), blanks at the
// ends and doubled blanks inside dropped.
QString plainCaption(const QString &caption);

// A box, list or grid is named by its caption label (not by what it holds). An editable list's
// text part, which assistive technology reads as a control of its own, is named too.
void nameFromCaption(QWidget *control, const QString &caption);

// A control named by several captions, joined in the order given: where boxes share a caption,
// each reads its own row's caption with it ("ขอบกระดาษ (ซม.) ขอบบน"). A caption's closing ":"
// or ">", which only points at the control, is not read.
void nameFromCaptions(QWidget *control, const QStringList &captions);

// A label that shows a figure keeps the figure as what is read; its caption becomes the
// description (a name would hide the figure).
void describeFigure(QLabel *figure, const QString &caption);

} // namespace Accessibility
