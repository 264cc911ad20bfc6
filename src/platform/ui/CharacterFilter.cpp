#include "CharacterFilter.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

const char *const kFilterName = "kasmo_character_filter";

// The control characters keys type.
constexpr char32_t kBackspace = U'\b';
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kEscape = U'\x1b';
constexpr char32_t kDeleteCharacter = U'\x7f';

bool isControlCharacter(char32_t c)
{
    return CharacterFilter::isControlCharacter(c);
}

// What a copied spreadsheet cell or a text selected a little too wide brings around its value:
// blanks (a spreadsheet's no-break space too), tabs and line breaks. Typed, each is a key of its
// own; around a pasted or dropped text they are no part of what is meant.
bool isPadding(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(QChar::Nbsp) || c == QLatin1Char('\t')
        || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString withoutPadding(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isPadding(text.at(b)))
        ++b;
    while (e > b && isPadding(text.at(e - 1)))
        --e;
    return text.mid(b, e - b);
}

// A box's own menu entry Paste. Qt 6.4 names none of the entries; their text is Qt's own, through
// the program's translation of Qt's texts, with the key after a tab.
bool isPasteEntry(const QAction *a)
{
    if (a->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString text = a->text().section(QLatin1Char('\t'), 0, 0);
    return !text.isEmpty() && text == QCoreApplication::translate("QLineEdit", "&Paste");
}

// Ctrl+A types U+0001, ..., Ctrl+Z U+001A.
char32_t controlCharacterOf(int letterKey)
{
    return char32_t(letterKey - Qt::Key_A) + 1;
}

bool isCtrlLetter(const QKeyEvent *e)
{
    return (e->modifiers() & Qt::ControlModifier)
        && !(e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && e->key() >= Qt::Key_A
        && e->key() <= Qt::Key_Z;
}

// The key event that types character c in place of the key that was pressed.
QKeyEvent replacementFor(const QKeyEvent *original, char32_t c)
{
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    const QString text = QString::fromUcs4(&c, 1);
    if (c == kBackspace) {
        key = Qt::Key_Backspace;
    } else if (c == kCarriageReturn) {
        key = Qt::Key_Return;
    } else if (c == kEscape) {
        key = Qt::Key_Escape;
    } else if (c >= controlCharacterOf(Qt::Key_A) && c <= controlCharacterOf(Qt::Key_Z)) {
        key = Qt::Key_A + int(c - controlCharacterOf(Qt::Key_A));
        mods = Qt::ControlModifier;
    } else if (c >= U'a' && c <= U'z') {
        key = Qt::Key_A + int(c - U'a');
    } else if (c >= U' ' && c < kDeleteCharacter) {
        key = int(c); // Qt's key codes for ASCII are the upper-case characters themselves
    }
    return QKeyEvent(QEvent::KeyPress, key, mods, text, original->isAutoRepeat());
}

class TypedKeyFilter : public QObject
{
public:
    TypedKeyFilter(QObject *parent, CharacterFilter::Judge j, CharacterFilter::PastedText p)
        : QObject(parent)
        , judge(std::move(j))
        , pasted(p)
    {
        setObjectName(QString::fromLatin1(kFilterName));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (delivering)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                // Ctrl+V types a character the judge sees first (a box may refuse it);
                // Shift+Insert types nothing. Either way, what is pasted is judged as typed text.
                if (const std::optional<char32_t> typed = CharacterFilter::typedCharacter(key)) {
                    QPointer<QObject> alive(watched);
                    const CharacterFilter::Verdict verdict = judge(*typed);
                    if (!alive || !verdict)
                        return true;
                }
                return paste(watched, QGuiApplication::clipboard()->text());
            }
            return keyPress(watched, key);
        }
        if (event->type() == QEvent::Drop)
            return drop(watched, static_cast<QDropEvent *>(event));
        if (event->type() == QEvent::ContextMenu)
            return contextMenu(watched, static_cast<QContextMenuEvent *>(event));
        if (event->type() == QEvent::InputMethod)
            return inputMethod(watched, static_cast<QInputMethodEvent *>(event));
        if (event->type() == QEvent::MouseButtonRelease)
            return middleClickPaste(watched, static_cast<QMouseEvent *>(event));
        return false;
    }

    CharacterFilter::Judge judge;
    CharacterFilter::PastedText pasted;

private:
    bool keyPress(QObject *watched, QKeyEvent *e)
    {
        const std::optional<char32_t> typed = CharacterFilter::typedCharacter(e);
        if (!typed)
            return false;
        QPointer<QObject> alive(watched);
        const CharacterFilter::Verdict verdict = judge(*typed);
        if (!alive)
            return true;
        if (verdict == typed)
            return false;
        if (verdict) {
            QKeyEvent repl = replacementFor(e, *verdict);
            deliver(watched, &repl);
        }
        return true;
    }

    // Text committed by an input method goes through the judge one character at a time;
    // Backspace's and Enter's characters are not judged, as their keys are not. No control
    // character goes in as text.
    bool inputMethod(QObject *watched, QInputMethodEvent *e)
    {
        if (e->commitString().isEmpty())
            return false;
        QPointer<QObject> alive(watched);
        QString kept;
        bool changed = false;
        for (char32_t c : e->commitString().toUcs4()) {
            CharacterFilter::Verdict verdict = c;
            if (c != kBackspace && c != kCarriageReturn) {
                verdict = judge(c);
                if (!alive)
                    return true;
            }
            if (verdict && isControlCharacter(*verdict))
                verdict.reset();
            changed = changed || verdict != c;
            if (verdict)
                kept += QString::fromUcs4(&*verdict, 1);
        }
        if (!changed)
            return false;
        if (kept.isEmpty() && e->preeditString().isEmpty())
            return true;
        QInputMethodEvent repl(e->preeditString(), e->attributes());
        repl.setCommitString(kept, e->replacementStart(), e->replacementLength());
        deliver(watched, &repl);
        return true;
    }

    // Pasted and dropped text, its padding taken off first, is judged as if it were typed: each
    // character through the judge, as typed keys are, control characters included. The first
    // character the judge drops refuses the whole text (its message shows once) and the box stays
    // as it was; changed characters go in changed, control characters the judge lets through are
    // left out.
    bool judgeText(QObject *watched, QString &text)
    {
        QPointer<QObject> alive(watched);
        QString kept;
        for (char32_t c : text.toUcs4()) {
            const CharacterFilter::Verdict verdict = judge(c);
            if (!alive || !verdict)
                return false;
            if (!isControlCharacter(*verdict))
                kept += QString::fromUcs4(&*verdict, 1);
        }
        text = kept;
        return true;
    }

    // PastedText::KeyByKey: each character judged against the box as the ones before it left
    // it, and put in as its key would put it (over the selection, at the caret).
    void typeIn(QObject *watched, QLineEdit *edit, const QString &text)
    {
        QPointer<QObject> alive(watched);
        QPointer<QLineEdit> box(edit);
        for (char32_t c : text.toUcs4()) {
            const CharacterFilter::Verdict verdict = judge(c);
            if (!alive || !box)
                return;
            if (verdict && !isControlCharacter(*verdict))
                box->insert(QString::fromUcs4(&*verdict, 1));
        }
    }

    // The room the box's length leaves, with its selection typed over.
    static qsizetype roomIn(const QLineEdit *edit)
    {
        return edit->maxLength() - (edit->text().size() - edit->selectedText().size());
    }

    // A judged text goes in as far as the box's length lets it; what has no room is then
    // judged as its keys would be, against the full box, until the judge refuses one: a judge
    // that keeps a length learns that the text was cut.
    void insertWhole(QObject *watched, QLineEdit *edit, const QString &text)
    {
        const QString left = text.mid(qMax<qsizetype>(roomIn(edit), 0));
        edit->insert(text);
        QPointer<QObject> alive(watched);
        for (char32_t c : left.toUcs4()) {
            if (!judge(c) || !alive)
                return;
        }
    }

    static QLineEdit *editOf(QObject *watched)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            return edit;
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            return combo->lineEdit();
        return nullptr;
    }

    bool paste(QObject *watched, const QString &clipboardText)
    {
        QLineEdit *edit = editOf(watched);
        if (!edit)
            return false;
        const QString text = withoutPadding(clipboardText);
        if (edit->isReadOnly() || text.isEmpty())
            return true;
        if (pasted == CharacterFilter::PastedText::KeyByKey) {
            typeIn(watched, edit, text);
            return true;
        }
        QString kept = text;
        if (judgeText(watched, kept) && !kept.isEmpty())
            insertWhole(watched, edit, kept);
        return true;
    }

    bool drop(QObject *watched, QDropEvent *e)
    {
        QLineEdit *edit = editOf(watched);
        if (!edit || !e->mimeData()->hasText())
            return false;
        if (e->source() == edit && e->dropAction() == Qt::MoveAction)
            return false; // the box's own text, moved within it
        const QString dropped = e->mimeData()->text();
        QString text = withoutPadding(dropped);
        if (text.isEmpty()) {
            e->ignore(); // only blanks and line breaks: nothing to put in
            return true;
        }
        if (pasted == CharacterFilter::PastedText::Whole) {
            if (!judgeText(watched, text)) {
                e->ignore();
                return true;
            }
            // A drop does not type over the selection: what fits is what the length leaves.
            if (text == dropped && text.size() <= edit->maxLength() - edit->text().size())
                return false; // goes in where it was dropped
        }
        if (edit->isReadOnly()) {
            e->ignore();
            return true;
        }
        // Where it was dropped, as the box would put it.
        QPoint at = e->position().toPoint();
        if (watched != edit)
            at = edit->mapFrom(static_cast<QWidget *>(watched), at);
        edit->setCursorPosition(edit->cursorPositionAt(at));
        if (pasted == CharacterFilter::PastedText::KeyByKey)
            typeIn(watched, edit, text);
        else if (!text.isEmpty())
            insertWhole(watched, edit, text);
        e->acceptProposedAction();
        return true;
    }

    // The middle button pastes the selection where the system keeps one (X11).
    bool middleClickPaste(QObject *watched, QMouseEvent *e)
    {
        QLineEdit *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || e->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection()
            || !edit->rect().contains(e->position().toPoint()))
            return false;
        edit->deselect();
        paste(edit, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }

    // The box's own menu, its paste judged like the keys'.
    bool contextMenu(QObject *watched, QContextMenuEvent *e)
    {
        QLineEdit *edit = editOf(watched);
        if (!edit || watched != edit || edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false; // a box that refuses the right button opens no menu
        QMenu *menu = edit->createStandardContextMenu();
        for (QAction *a : menu->actions()) {
            if (isPasteEntry(a)) {
                a->disconnect();
                QPointer<QLineEdit> box(edit);
                connect(a, &QAction::triggered, this, [this, box] {
                    if (box)
                        paste(box, QGuiApplication::clipboard()->text());
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        return true;
    }

    void deliver(QObject *target, QEvent *e)
    {
        delivering = true;
        QCoreApplication::sendEvent(target, e);
        delivering = false;
    }

    bool delivering = false;
};

void installOn(QWidget *w, const CharacterFilter::Judge &judge, CharacterFilter::PastedText pasted)
{
    if (auto *old = w->findChild<TypedKeyFilter *>(
            QString::fromLatin1(kFilterName), Qt::FindDirectChildrenOnly)) {
        old->judge = judge;
        old->pasted = pasted;
        return;
    }
    w->installEventFilter(new TypedKeyFilter(w, judge, pasted));
}

} // namespace

void CharacterFilter::install(QWidget *box, Judge judge, PastedText pasted)
{
    installOn(box, judge, pasted);
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        installOn(combo->lineEdit(), judge, pasted);
}

void CharacterFilter::remove(QWidget *box)
{
    QList<QWidget *> targets { box };
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        targets.append(combo->lineEdit());
    for (QWidget *w : targets)
        delete w->findChild<TypedKeyFilter *>(
            QString::fromLatin1(kFilterName), Qt::FindDirectChildrenOnly);
}

std::optional<char32_t> CharacterFilter::typedCharacter(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (mods & Qt::ControlModifier) {
        if (!isCtrlLetter(e))
            return std::nullopt;
        const char32_t c = controlCharacterOf(e->key());
        if (c == kBackspace || c == kCarriageReturn)
            return std::nullopt; // Ctrl+H and Ctrl+M: Backspace's and Enter's characters
        return c;
    }
    const QList<uint> chars = e->text().toUcs4();
    if (chars.isEmpty())
        return std::nullopt;
    const char32_t c = chars.first();
    if (isControlCharacter(c) || !QChar::isPrint(c))
        return std::nullopt;
    return c;
}

bool CharacterFilter::isBackspace(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Backspace
        || (isCtrlLetter(e) && controlCharacterOf(e->key()) == kBackspace);
}
