/*
 * Serves the grid as a Qt table model in which grid row 0 is the header and grid rows 1 and up are
 * data rows. The data rows are packed cells kept in a gap buffer, so an insert or delete moves
 * only the rows between the gap and the place edited. Each attribute carries a stamp, and
 * resolved() lays the layers (whole grid, column, text match, row, cell) over one another so that
 * the latest setting wins. Row attributes and spans live in shared RowExtra objects that edits
 * replace rather than change, with recent edits remembered so that an equal edit reuses the same
 * object. Between beginBatch() and endBatch(), structural changes fold into one model reset;
 * stagingCopy() and takeContent() use this to build content aside and swap it in.
 */
#include "GridModel.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A stamp holds an epoch above the low kLocalBits bits and a per-row counter in those bits. Global
// settings raise the epoch and row edits raise the counter, so a row edit made after a global
// setting always compares later than it.
constexpr int kLocalBits = 20;
constexpr quint64 kLocalMask = (quint64(1) << kLocalBits) - 1;
// Each extra, and the root for rows without one, remembers its last kMemo edits and the extras
// they made; the oldest is forgotten first.
constexpr size_t kMemo = 4; // edits remembered per extra

// Lays `from` over `to` where `from` set an attribute later than `to` did.
void overlay(CellStyle &to, const CellStyle &from)
{
    // Returns false when `from` has not set the attribute or set it before `to` did. Equal stamps
    // count as later, so `from` wins a tie.
    auto later = [&](CellStyle::Attr a, bool set) {
        if (!set || from.setAt[a] < to.setAt[a])
            return false;
        to.setAt[a] = from.setAt[a];
        return true;
    };
    if (later(CellStyle::Back, from.back.isValid()))
        to.back = from.back;
    if (later(CellStyle::Fore, from.fore.isValid()))
        to.fore = from.fore;
    if (later(CellStyle::Font, from.font.has_value()))
        to.font = from.font;
    if (later(CellStyle::HAlign, from.hAlign.has_value()))
        to.hAlign = from.hAlign;
    if (later(CellStyle::VAlign, from.vAlign.has_value()))
        to.vAlign = from.vAlign;
    // Kind and decimals travel together, so decimals are only taken with the kind they were
    // stamped with.
    if (later(CellStyle::Kind, from.kind.has_value())) {
        to.kind = from.kind;
        to.decimals = from.decimals;
    }
    if (later(CellStyle::Locked, from.locked.has_value()))
        to.locked = from.locked;
}

// Adds one to a string of ASCII digits, carrying to the left.
QString incremented(QString digits)
{
    // The loop stops at the first digit below 9, so "0199" becomes "0200".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    // Every digit was a 9 and is now 0, so one more digit goes in front: "999" becomes "1000".
    return u'1' + digits;
}

} // namespace

// Writes only the one attribute that attr names and leaves its setAt stamp to the caller;
// AttrCount writes nothing.
void StyleEdit::applyTo(CellStyle &s) const
{
    switch (attr) {
    case CellStyle::Back:
        s.back = color;
        break;
    case CellStyle::Fore:
        s.fore = color;
        break;
    case CellStyle::Font:
        s.font = font;
        break;
    case CellStyle::HAlign:
        s.hAlign = Qt::Alignment(value);
        break;
    case CellStyle::VAlign:
        s.vAlign = Qt::Alignment(value);
        break;
    case CellStyle::Kind:
        s.kind = CellKind(value);
        s.decimals = decimals;
        break;
    case CellStyle::Locked:
        s.locked = value != 0;
        break;
    case CellStyle::AttrCount:
        break;
    }
}

// Rounds half up on the decimal digits as text, without going through a double, so long figures
// keep every digit. Example: " -12.345" with 2 decimals gives whole "12" and frac "345"; digits
// becomes "1234", and the rounding digit '5' raises it to "1235", which gives "-12.35". Commas in
// the input are dropped first, and `thousands` puts them back.
std::optional<QString> formatNumberText(const QString &text, int decimals, bool thousands)
{
    QString t = text.trimmed();
    t.remove(u',');
    // A text that is empty, or only blanks and commas, is not a number, so callers show the text
    // as it stands.
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        i = 1;
    }
    QString whole, frac;
    bool dot = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            (dot ? frac : whole).append(c);
        } else if (c == u'.' && !dot) {
            dot = true;
        } else {
            // Forms such as "1e5": let the number reader decide, then format its plain digits.
            bool ok = false;
            const double v = QLocale::c().toDouble(t, &ok);
            if (!ok || !std::isfinite(v))
                return std::nullopt;
            // QString::number with 'f' gives only digits, a dot and perhaps a leading minus, so
            // the second call takes the plain path and does not come back here.
            return formatNumberText(QString::number(v, 'f', 12), decimals, thousands);
        }
    }
    // A lone sign or dot, such as "-" or ".", has no digits.
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    decimals = std::max(0, decimals);
    // Pads frac to one digit past the kept decimals, so frac[decimals] is always the rounding
    // digit: "7" with 2 decimals becomes "700", with rounding digit '0'.
    if (frac.size() < decimals + 1)
        frac = frac.leftJustified(decimals + 1, u'0');
    const bool roundUp = frac[decimals] >= u'5';
    // Whole and kept fraction are joined so one carry can run from the fraction into the whole
    // part. Example: "9.99" with 1 decimal gives "99", which becomes "100" and splits into "10"
    // and "0", giving "10.0".
    QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + frac.left(decimals);
    if (roundUp)
        digits = incremented(digits);
    QString intPart = digits.left(digits.size() - decimals);
    const QString fracPart = digits.right(decimals);
    // Strips leading zeros but keeps one, so "007" becomes "7" and "000" becomes "0".
    while (intPart.size() > 1 && intPart[0] == u'0')
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Commas go in from the right so earlier positions do not shift: "1234567" becomes
    // "1,234,567".
    if (thousands)
        for (qsizetype p = intPart.size() - 3; p > 0; p -= 3)
            intPart.insert(p, u',');
    // A value that rounds to zero loses its minus sign: "-0.001" with 2 decimals gives "0.00".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    QString out = (negative && !zero) ? QStringLiteral("-") + intPart : intPart;
    if (decimals > 0)
        out += u'.' + fracPart;
    return out;
}

std::optional<double> numberFromText(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt; // "nan" and "inf" are texts: a sort needs numbers that compare
    return v;
}

// The per-column vectors start with one entry; setMaxCols resizes all three together with m_cols.
GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(1)
    , m_headerStyles(1)
    , m_colStyles(1)
{ }

GridModel::~GridModel() = default;

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int col = index.column();
    // Model rows are grid rows less one, since grid row 0 is the header: view row 0 is grid row 1.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(col, row);
    case Qt::EditRole:
        return text(col, row);
    case Qt::BackgroundRole: {
        // A cell's own back color wins. Otherwise odd and even grid rows take the banding colors,
        // and with neither set the view's default applies.
        const CellStyle s = resolved(col, row);
        if (s.back.isValid())
            return s.back;
        const QColor &alt = (row % 2) ? m_oddBack : m_evenBack;
        return alt.isValid() ? QVariant(alt) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle s = resolved(col, row);
        if (s.fore.isValid())
            return s.fore;
        const QColor &alt = (row % 2) ? m_oddFore : m_evenFore;
        return alt.isValid() ? QVariant(alt) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle s = resolved(col, row);
        return s.font ? QVariant(*s.font) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const CellStyle s = resolved(col, row);
        // Number and Money cells align right unless a horizontal alignment was set; vertical
        // alignment defaults to centered.
        const bool number = s.kind == CellKind::Number || s.kind == CellKind::Money;
        const Qt::Alignment h = s.hAlign.value_or(number ? Qt::AlignRight : Qt::AlignLeft);
        return QVariant::fromValue(h | s.vAlign.value_or(Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

// setText emits dataChanged only when the text really changes, but cellEdited goes out on every
// edit, even one that leaves the text as it was.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    setText(index.column(), index.row() + 1, value.toString());
    emit cellEdited(index.column(), index.row() + 1);
    return true;
}

// Vertical headers are grid row numbers, so model row 0 shows 1. Horizontal headers lay the
// column's header style over the style for all headers and center the text by default.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_cols)
        return {};
    CellStyle s = m_headerAll;
    overlay(s, m_headerStyles[size_t(section)]);
    switch (role) {
    case Qt::DisplayRole:
        return m_headers[size_t(section)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            s.hAlign.value_or(Qt::AlignHCenter) | s.vAlign.value_or(Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return s.back.isValid() ? QVariant(s.back) : QVariant();
    case Qt::ForegroundRole:
        return s.fore.isValid() ? QVariant(s.fore) : QVariant();
    case Qt::FontRole:
        return s.font ? QVariant(*s.font) : QVariant();
    default:
        return {};
    }
}

// A cell is editable unless the model is read-only or its resolved style sets locked to true; an
// unset locked counts as unlocked.
Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!m_readOnly && !resolved(index.column(), index.row() + 1).locked.value_or(false))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- row storage: [front | gap | back | spare] in m_buf ----

void GridModel::moveGap(size_t to)
{
    // Moves the gap to start at logical index `to`, shifting only the rows between its old and new
    // place; `to` may not pass m_count. Example: a gap at 5..8 with to = 3 moves rows 3 and 4 into
    // slots 6 and 7, and the gap becomes 3..6.
    if (to < m_gapStart) {
        const size_t n = m_gapStart - to;
        std::move_backward(
            m_buf.begin() + to, m_buf.begin() + m_gapStart, m_buf.begin() + m_gapEnd);
        m_gapStart -= n;
        m_gapEnd -= n;
    } else if (to > m_gapStart) {
        const size_t n = to - m_gapStart;
        std::move(
            m_buf.begin() + m_gapEnd, m_buf.begin() + m_gapEnd + n, m_buf.begin() + m_gapStart);
        m_gapStart += n;
        m_gapEnd += n;
    }
}

// Grows only when the gap is smaller than n, to twice the row count or count plus n, whichever is
// more, plus 64. The front stays at the start and the back goes against the new end, so all new
// room becomes gap. The new buffer is made before anything moves, so a failed allocation leaves
// the rows as they were. Example: 100 rows and n = 10 give 264 slots and a gap of 164.
void GridModel::reserveGap(size_t n)
{
    if (m_gapEnd - m_gapStart >= n)
        return;
    const size_t back = m_backEnd - m_gapEnd;
    const size_t size = std::max(m_count * 2, m_count + n) + 64;
    Rows nb(size);
    std::move(m_buf.begin(), m_buf.begin() + m_gapStart, nb.begin());
    std::move(m_buf.begin() + m_gapEnd, m_buf.begin() + m_backEnd, nb.end() - back);
    m_buf.swap(nb);
    m_gapEnd = size - back;
    m_backEnd = size;
}

void GridModel::appendBlank(size_t n)
{
    // The spare slots are only taken when the back holds rows. Otherwise the gap moves to the end
    // so the back is empty, the spare slots join the gap, and the gap's first n slots become the
    // new rows.
    if (m_backEnd != m_gapEnd && m_backEnd + n <= m_buf.size()) {
        m_backEnd += n; // the spare slots after the back are blank
    } else {
        moveGap(m_count);
        m_gapEnd = m_backEnd = m_buf.size(); // empty back: the gap takes the spare slots
        reserveGap(n);
        m_gapStart += n;
    }
    m_count += n;
}

void GridModel::dropTail(size_t n)
{
    // Letting a row go reads its block, which lies far from the last one's: fetched some rows
    // ahead, the month of the detailed summary (50 000 rows) goes in 1.4 ms instead of 2.0.
    constexpr size_t kAhead = 16;
    const auto drop = [this](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + kAhead < to)
                m_buf[i + kAhead].cells.prefetch();
            m_buf[i] = Row();
        }
    };
    // Rows leave the back first and then the end of the front. Each slot is reset to Row() so it
    // keeps nothing of the dropped row. Example: a back of 3 rows and n = 5 take 3 rows from the
    // back and 2 from just before the gap.
    const size_t back = std::min(n, m_backEnd - m_gapEnd);
    drop(m_backEnd - back, m_backEnd);
    m_backEnd -= back;
    const size_t front = n - back;
    drop(m_gapStart - front, m_gapStart);
    m_gapStart -= front;
    m_count -= n;
}

// Looks only at the first m_cols columns.
bool GridModel::rowHasText(const Row &r) const
{
    return r.cells.hasText(m_cols);
}

// A row with only a style or a span still counts as data, so it is not dropped as blank.
bool GridModel::rowIsBlank(const Row &r) const
{
    return !r.extra && !rowHasText(r);
}

// Returns true when the caller should send the fine-grained begin and end signals itself. Inside a
// batch it returns false instead, and the first structural change opens a single model reset that
// endBatch() closes. While that reset is open, cellChanged and styleChanged also stay silent.
bool GridModel::structural()
{
    if (!m_batch)
        return true;
    if (!m_resetOpen) {
        beginResetModel();
        m_resetOpen = true;
    }
    return false;
}

void GridModel::beginBatch()
{
    m_batch = true;
}

// Returns whether a reset was closed, that is, whether anything structural happened during the
// batch.
bool GridModel::endBatch()
{
    m_batch = false;
    if (!m_resetOpen)
        return false;
    m_resetOpen = false;
    endResetModel();
    return true;
}

void GridModel::setMaxRows(int rows)
{
    // A negative count means no rows.
    const size_t n = size_t(std::max(0, rows));
    if (n == m_count)
        return;
    if (n > m_count && m_buf.size() - m_count < n - m_count)
        reserveGap(n - m_count); // before the views are told: appendBlank then takes no memory
    // m_follow is moved by hand only when no row signals go out (inside a batch), the way a view's
    // current row would follow those signals.
    const bool sig = structural();
    if (n > m_count) {
        if (sig)
            beginInsertRows(QModelIndex(), int(m_count), int(n) - 1);
        appendBlank(n - m_count);
        if (sig)
            endInsertRows();
    } else {
        if (sig)
            beginRemoveRows(QModelIndex(), int(n), int(m_count) - 1);
        dropTail(m_count - n);
        if (sig)
            endRemoveRows();
        else if (n == 0)
            m_follow = 0; // no row left to follow
        else if (m_follow > int(n))
            m_follow = int(n); // to the row above the ones that went, as a view's current row
    }
}

void GridModel::setMaxCols(int cols)
{
    // m_cols is cols + 1, so setMaxCols(3) gives columns 0 to 3.
    const int n = std::max(0, cols) + 1;
    if (n == m_cols)
        return;
    const bool sig = structural();
    const bool grow = n > m_cols;
    if (sig && grow)
        beginInsertColumns(QModelIndex(), m_cols, n - 1);
    if (sig && !grow)
        beginRemoveColumns(QModelIndex(), n, m_cols - 1);
    if (!grow) {
        // The dropped columns lose their texts and attributes.
        for (size_t i = 0; i < m_count; ++i) {
            Row &r = rowRef(i);
            r.cells.truncate(n);
            // editRow keeps an extra's cell styles sorted by column, so the last entry shows
            // whether any lies at or beyond n; an edit is made only then.
            if (r.extra && !r.extra->cells.empty() && r.extra->cells.back().first >= n) {
                RowEdit drop;
                drop.kind = RowEdit::DropCols;
                drop.col = n;
                editRow(i, drop);
            }
        }
        // Header spans that start in a dropped column go.
        std::erase_if(m_headerSpans, [n](const CellSpan &s) { return s.col >= n; });
    }
    m_cols = n;
    // The per-column vectors are resized after the rows are cut, so they stay one entry per
    // column.
    m_headers.resize(size_t(n));
    m_headerStyles.resize(size_t(n));
    m_colStyles.resize(size_t(n));
    if (sig && grow)
        endInsertColumns();
    if (sig && !grow)
        endRemoveColumns();
}

// Scans up from the last row and returns the grid row of the last one with text, or 0 when none
// has text; rows with only styles do not count.
int GridModel::lastDataRow() const
{
    for (size_t i = m_count; i > 0; --i)
        if (rowHasText(rowRef(i - 1)))
            return int(i);
    return 0;
}

QString GridModel::text(int col, int row) const
{
    if (col < 0 || col >= m_cols)
        return {};
    // Grid row 0 is the header text; places out of range give an empty string.
    if (row == 0)
        return m_headers[size_t(col)];
    if (row < 1 || size_t(row) > m_count)
        return {};
    return rowRef(size_t(row - 1)).cells.text(col);
}

// Money always shows two decimals with thousands commas, and Number shows the resolved decimals
// without commas. A text that does not parse, or the header, shows as stored.
QString GridModel::displayText(int col, int row) const
{
    const QString t = text(col, row);
    if (row < 1 || t.isEmpty())
        return t;
    const CellStyle s = resolved(col, row);
    if (s.kind == CellKind::Money)
        return formatNumberText(t, 2, true).value_or(t);
    if (s.kind == CellKind::Number)
        return formatNumberText(t, s.decimals, false).value_or(t);
    return t;
}

void GridModel::setText(int col, int row, const QString &text)
{
    if (col < 0 || col >= m_cols)
        return;
    if (row == 0) {
        m_headers[size_t(col)] = text;
        // Inside an open reset, the views re-read everything at the end anyway.
        if (!m_resetOpen)
            emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (row < 1 || size_t(row) > m_count)
        return;
    PackedRow &cells = rowRef(size_t(row - 1)).cells;
    // The comparison is on UTF-8 bytes, so a change of case or of blanks still counts as a new
    // text.
    const QByteArray utf8 = text.toUtf8();
    // The same text (an empty one beyond the row's last cell included): the row stays as it is.
    if (cells.cell(col) == QByteArrayView(utf8))
        return;
    cells.setCell(col, utf8);
    cellChanged(col, row);
}

void GridModel::cellChanged(int col, int row)
{
    // Inside an open reset, single-cell signals are skipped; endResetModel covers them.
    if (m_resetOpen)
        return;
    const QModelIndex i = index(row - 1, col);
    emit dataChanged(i, i);
}

void GridModel::setRows(std::vector<QStringList> &&rows)
{
    GridRows packed;
    packed.reserve(rows.size());
    // Each list is dropped as soon as it is packed, instead of all of them staying until the end.
    for (QStringList &r : rows) {
        packed.addRow(r);
        r = QStringList();
    }
    rows.clear();
    setRows(std::move(packed));
}

void GridModel::setRows(GridRows &&rows)
{
    // When no row is wider than m_cols, replaceRows skips cutting each row.
    const bool fit = rows.widest() <= m_cols;
    replaceRows(rows.takeRows(), fit);
}

void GridModel::replaceRows(PackedRows &&rows, bool fit)
{
    // What the new rows take is made before the reset begins: a reset the views have been told
    // of cannot stop half-way.
    Rows buf(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        buf[i].cells = std::move(rows[i]);
        if (!fit) // a year of rows is not read again only to find none is too wide
            buf[i].cells.truncate(m_cols); // cells beyond the last column are not kept
    }
    rows = PackedRows();
    const bool sig = structural();
    if (sig)
        beginResetModel();
    m_buf.swap(buf);
    m_count = m_buf.size();
    // All rows sit in the front, with gap, back and spare empty, so the first append or insert
    // goes through reserveGap.
    m_gapStart = m_gapEnd = m_backEnd = m_count;
    if (sig)
        endResetModel();
    buf.clear(); // the old rows go after the views have let go of them
}

// Copies the settings but neither rows nor extras. The copy is put in a batch with its reset
// already open, so filling it sends no per-row signals; takeContent() later ends that batch.
std::unique_ptr<GridModel> GridModel::stagingCopy() const
{
    // Passes through the allocation seam before the copy is made, so a test can fail it here.
    GridAllocation::check();
    auto staged = std::make_unique<GridModel>();
    GridModel &s = *staged;
    s.m_cols = m_cols;
    s.m_headers = m_headers;
    s.m_headerStyles = m_headerStyles;
    s.m_headerAll = m_headerAll;
    s.m_colStyles = m_colStyles;
    s.m_all = m_all;
    s.m_headerSpans = m_headerSpans;
    s.m_textBacks = m_textBacks;
    s.m_oddBack = m_oddBack;
    s.m_oddFore = m_oddFore;
    s.m_evenBack = m_evenBack;
    s.m_evenFore = m_evenFore;
    s.m_epoch = m_epoch; // its settings stay later than the copied ones
    s.m_readOnly = m_readOnly;
    s.m_follow = m_follow;
    s.beginBatch();
    // Opens the reset now so every later change on the copy skips its signals.
    s.structural();
    return staged;
}

// Only swaps members, so once the staged model is built, taking it over cannot stop half-way.
void GridModel::swapContent(GridModel &o) noexcept
{
    // Everything but the batch state, which belongs to each model's views.
    std::swap(m_extras, o.m_extras);
    std::swap(m_rootNext, o.m_rootNext);
    std::swap(m_sweepAt, o.m_sweepAt);
    m_buf.swap(o.m_buf);
    std::swap(m_gapStart, o.m_gapStart);
    std::swap(m_gapEnd, o.m_gapEnd);
    std::swap(m_backEnd, o.m_backEnd);
    std::swap(m_count, o.m_count);
    std::swap(m_cols, o.m_cols);
    std::swap(m_headers, o.m_headers);
    std::swap(m_headerStyles, o.m_headerStyles);
    std::swap(m_headerAll, o.m_headerAll);
    std::swap(m_colStyles, o.m_colStyles);
    std::swap(m_all, o.m_all);
    std::swap(m_headerSpans, o.m_headerSpans);
    std::swap(m_textBacks, o.m_textBacks);
    std::swap(m_oddBack, o.m_oddBack);
    std::swap(m_oddFore, o.m_oddFore);
    std::swap(m_evenBack, o.m_evenBack);
    std::swap(m_evenFore, o.m_evenFore);
    std::swap(m_epoch, o.m_epoch);
    std::swap(m_tallestSpan, o.m_tallestSpan);
    std::swap(m_readOnly, o.m_readOnly);
    std::swap(m_follow, o.m_follow);
}

// The staged model's reset is closed first. This model then either sends one reset around the swap
// or, inside its own batch, folds the swap into that batch's reset. The staged model is left
// holding this model's old content.
void GridModel::takeContent(GridModel &staged)
{
    staged.endBatch(); // no view watches it
    const bool sig = structural();
    if (sig)
        beginResetModel();
    swapContent(staged); // the row the staged content followed too
    if (m_count == 0)
        m_follow = 0; // no row left to follow
    if (sig)
        endResetModel();
}

void GridModel::insertGridRows(int row, int count)
{
    if (count <= 0)
        return;
    // The grid row is clamped so that 0 or below inserts at the top and anything past the end
    // appends: at = clamp(row - 1, 0, count).
    const size_t at = size_t(std::clamp<qint64>(row - 1, 0, qint64(m_count)));
    const size_t k = size_t(count);
    reserveGap(k); // before the views are told
    bool sig = structural();
    if (sig)
        beginInsertRows(QModelIndex(), int(at), int(at + k) - 1);
    // With the gap at `at`, its first k slots become the inserted rows.
    moveGap(at);
    m_gapStart += k;
    m_count += k;
    if (sig)
        endInsertRows();
    else if (m_follow > int(at))
        m_follow += count;
    // The row count stays as it was: blank rows pushed off the end go, rows holding data stay.
    size_t drop = 0;
    // Counts blank rows at the end, up to k of them, stopping at the first row with text or an
    // extra. Example: 10 rows with 3 inserted and the last two blank give 13 rows, 2 dropped, and
    // 11 in the end.
    while (drop < k && rowIsBlank(rowRef(m_count - 1 - drop)))
        ++drop;
    if (drop == 0)
        return;
    sig = structural();
    if (sig)
        beginRemoveRows(QModelIndex(), int(m_count - drop), int(m_count) - 1);
    dropTail(drop);
    if (sig)
        endRemoveRows();
    else if (m_follow > int(m_count) && m_count > 0)
        m_follow = int(m_count);
}

void GridModel::deleteGridRows(int row, int count)
{
    // A row outside 1..count does nothing; count is cut to the rows from `row` to the end.
    if (count <= 0 || row < 1 || size_t(row) > m_count)
        return;
    const size_t at = size_t(row - 1);
    const size_t k = std::min(size_t(count), m_count - at);
    bool sig = structural();
    if (sig)
        beginRemoveRows(QModelIndex(), int(at), int(at + k) - 1);
    // With the gap at `at`, the rows to delete are the first k after it; each is reset and the gap
    // takes them.
    moveGap(at);
    for (size_t i = m_gapEnd; i < m_gapEnd + k; ++i)
        m_buf[i] = Row();
    m_gapEnd += k;
    m_count -= k;
    // Inside a batch, m_follow moves as a view's current row would. Rows below the deleted ones
    // shift up by k, and a followed row among the deleted goes to the row above them, or to row 1
    // at the top. Example: deleting rows 3 to 5 moves 7 to 4 and 4 to 2.
    if (sig)
        endRemoveRows();
    else if (m_count == 0)
        m_follow = 0; // no row left to follow
    else if (m_follow > int(at + k))
        m_follow -= int(k);
    else if (m_follow > int(at))
        m_follow = at > 0 ? int(at) : 1; // the row above, as a view's current row goes

    // The row count stays: blank rows come in at the end; the caller lowers the count.
    sig = structural();
    if (sig)
        beginInsertRows(QModelIndex(), int(m_count), int(m_count + k) - 1);
    appendBlank(k);
    if (sig)
        endInsertRows();
}

void GridModel::sortGridRows(
    int firstRow, int lastRow, int keyCol, Qt::SortOrder order, bool numeric)
{
    // The range is cut to the data rows; fewer than two rows or a column out of range leaves
    // everything as it is.
    const int first = std::max(1, firstRow);
    const int last = std::min(int(m_count), lastRow);
    if (last - first < 1 || keyCol < 0 || keyCol >= m_cols)
        return;
    // The order and the room to move the rows through are made before the views are told.
    const size_t n = size_t(last - first + 1);
    auto keyText = [&](size_t i) { return rowRef(size_t(first - 1) + i).cells.text(keyCol); };
    // Passes through the allocation seam before the permutation and keys are made.
    GridAllocation::check();
    std::vector<size_t> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    const bool desc = order == Qt::DescendingOrder;
    // Pairs put false before true, so cells without a number come first ascending and last
    // descending; stable_sort keeps equal keys in their order. Text keys compare without regard to
    // case.
    if (numeric) {
        // Cells without a number sort before every number.
        std::vector<std::pair<bool, double>> keys(n);
        for (size_t i = 0; i < n; ++i) {
            const auto v = numberFromText(keyText(i));
            keys[i] = { v.has_value(), v.value_or(0.0) };
        }
        std::stable_sort(perm.begin(), perm.end(),
            [&](size_t a, size_t b) { return desc ? keys[b] < keys[a] : keys[a] < keys[b]; });
    } else {
        std::vector<QString> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = keyText(i);
        std::stable_sort(perm.begin(), perm.end(), [&](size_t a, size_t b) {
            const int c = QString::compare(keys[a], keys[b], Qt::CaseInsensitive);
            return desc ? c > 0 : c < 0;
        });
    }
    Rows sorted(n);
    std::vector<int> newPos(n);
    const bool sig = structural();
    if (sig)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // With the gap at the end, rows 0 to count-1 lie together at the buffer's start, so the range
    // can be addressed as begin plus offset.
    moveGap(m_count);
    auto begin = m_buf.begin() + (first - 1);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = std::move(begin[qsizetype(perm[i])]);
    std::move(sorted.begin(), sorted.end(), begin);
    // newPos inverts the permutation: perm[i] is the old offset of the row now at i, and
    // newPos[old] is where that row went. Example: perm {2,0,1} gives newPos {1,2,0}.
    for (size_t i = 0; i < n; ++i)
        newPos[perm[i]] = int(i);
    if (!sig && m_follow >= first && m_follow <= last)
        m_follow = first + newPos[size_t(m_follow - first)];
    if (sig) {
        // Keep the views' persistent indexes on the rows they pointed at.
        QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &i : from) {
            const int r = i.row() + 1;
            const int nr = (r >= first && r <= last) ? first + newPos[size_t(r - first)] : r;
            to.append(index(nr - 1, i.column()));
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
}

// ---- attributes ----

quint64 GridModel::globalStamp()
{
    // Each global setting opens a new epoch with a zero counter, which is later than every stamp
    // of an earlier epoch.
    return ++m_epoch << kLocalBits;
}

// Example: in epoch 3, a row last edited in epoch 2 gets (3 << 20) | 1, and one last stamped (3 <<
// 20) | 7 gets (3 << 20) | 8. A row whose counter is full starts a new epoch.
quint64 GridModel::rowStamp(const RowExtra *extra)
{
    const quint64 base = m_epoch << kLocalBits;
    const quint64 last = extra ? extra->last : 0;
    if (last < base)
        return base | 1;
    if ((last & kLocalMask) == kLocalMask)
        return globalStamp() | 1;
    return last + 1;
}

void GridModel::sweepExtras()
{
    // Every memo is cleared first, since memos may point at extras the sweep frees. The next sweep
    // comes at twice the surviving extras plus 256.
    m_rootNext.clear();
    for (const auto &e : m_extras)
        e->next.clear();
    std::erase_if(m_extras, [](const auto &e) { return e->refs == 0; });
    m_sweepAt = 2 * m_extras.size() + 256;
}

void GridModel::editRow(size_t i, const RowEdit &edit)
{
    Row &r = rowRef(i);
    // An extra is never changed in place, since other rows may share it. The edit is looked up
    // among those already made from the row's current extra, or from no extra through m_rootNext,
    // and an equal one's result is reused; otherwise the extra is copied, edited and remembered.
    auto &memo = r.extra ? r.extra->next : m_rootNext;
    for (const auto &[done, to] : memo)
        if (done == edit) {
            r.extra = ExtraRef(to);
            return;
        }
    if (m_extras.size() >= m_sweepAt) {
        sweepExtras(); // the row's own extra stays: the row holds it
        // The sweep cleared the memo just read, so the edit is looked up again from the start.
        return editRow(i, edit);
    }
    // Passes through the allocation seam before a new extra is made.
    GridAllocation::check();
    auto made = std::make_unique<RowExtra>();
    if (r.extra) {
        made->row = r.extra->row;
        made->cells = r.extra->cells;
        made->spans = r.extra->spans;
        made->last = r.extra->last;
    }
    switch (edit.kind) {
    case RowEdit::Style: {
        CellStyle *target = &made->row;
        if (edit.col >= 0) {
            auto &cells = made->cells;
            // Keeps cell styles sorted by column; setMaxCols relies on this to check only the last
            // entry.
            auto it = std::lower_bound(cells.begin(), cells.end(), edit.col,
                [](const auto &e, int c) { return e.first < c; });
            if (it == cells.end() || it->first != edit.col)
                it = cells.insert(it, { edit.col, CellStyle() });
            target = &it->second;
        }
        edit.style.applyTo(*target);
        target->setAt[edit.style.attr] = edit.stamp;
        // last records the row's latest stamp for rowStamp; span edits leave it as it is.
        made->last = edit.stamp;
        break;
    }
    case RowEdit::AddSpan:
        // A row has at most one span per starting column, so a new span replaces the old one.
        std::erase_if(made->spans, [&](const CellSpan &s) { return s.col == edit.span.col; });
        made->spans.push_back(edit.span);
        break;
    case RowEdit::RemoveSpan:
        std::erase_if(made->spans, [&](const CellSpan &s) { return s.col == edit.col; });
        break;
    case RowEdit::DropCols:
        std::erase_if(made->cells, [&](const auto &e) { return e.first >= edit.col; });
        break;
    }
    if (memo.size() >= kMemo)
        memo.erase(memo.begin());
    memo.emplace_back(edit, made.get());
    r.extra = ExtraRef(made.get());
    m_extras.push_back(std::move(made));
}

// col -1 means every column, row -1 every row and row 0 the header: (-1,-1) is the whole grid,
// (c,-1) a column, (-1,0) all headers, (c,0) one header, (-1,r) a whole row and (c,r) one cell.
// Only row and cell layers go through editRow with row stamps; the others change in place and open
// a new epoch.
void GridModel::setStyle(int col, int row, const StyleEdit &edit)
{
    if (col < -1 || col >= m_cols || row < -1 || (row > 0 && size_t(row) > m_count))
        return;
    if (row > 0) {
        RowEdit e;
        e.col = col;
        e.style = edit;
        e.stamp = rowStamp(rowRef(size_t(row - 1)).extra.get());
        editRow(size_t(row - 1), e);
    } else {
        CellStyle &s = row == 0 ? (col < 0 ? m_headerAll : m_headerStyles[size_t(col)])
                                : (col < 0 ? m_all : m_colStyles[size_t(col)]);
        edit.applyTo(s);
        s.setAt[edit.attr] = globalStamp();
    }
    styleChanged(col, row);
}

// Returns the layer's own style, not the resolved one. It returns null for a place out of range or
// for a row or cell with nothing set.
const CellStyle *GridModel::styleAt(int col, int row) const
{
    if (col < -1 || col >= m_cols || row < -1 || (row > 0 && size_t(row) > m_count))
        return nullptr;
    if (row == 0)
        return col < 0 ? &m_headerAll : &m_headerStyles[size_t(col)];
    if (row < 0)
        return col < 0 ? &m_all : &m_colStyles[size_t(col)];
    const Row &r = rowRef(size_t(row - 1));
    if (!r.extra)
        return nullptr;
    if (col < 0)
        return &r.extra->row;
    for (const auto &e : r.extra->cells)
        if (e.first == col)
            return &e.second;
    return nullptr;
}

CellStyle GridModel::resolved(int col, int row) const
{
    // Layers go on in the order grid, column, text match, row, cell. Because overlay keeps the
    // later stamp, that order settles only equal stamps, so a column color set after a cell's
    // color still wins over it.
    CellStyle s = m_all;
    if (col >= 0 && col < m_cols)
        overlay(s, m_colStyles[size_t(col)]);
    if (row >= 1 && size_t(row) <= m_count) {
        const Row &r = rowRef(size_t(row - 1));
        // A text background applies only where the cell's bytes equal the stored UTF-8 exactly,
        // case and blanks included.
        for (const TextBack &t : m_textBacks)
            if (t.col == col && r.cells.cell(col) == t.utf8)
                overlay(s, t.style);
        if (r.extra) {
            overlay(s, r.extra->row);
            for (const auto &e : r.extra->cells)
                if (e.first == col)
                    overlay(s, e.second);
        }
    }
    return s;
}

void GridModel::styleChanged(int col, int row)
{
    if (m_resetOpen)
        return;
    // For the header, col -1 covers every column; for rows, row -1 covers every row. There is no
    // signal when there are no rows or a reset is open.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col < 0 ? 0 : col, col < 0 ? m_cols - 1 : col);
        return;
    }
    if (m_count == 0)
        return;
    const int r0 = row < 0 ? 0 : row - 1;
    const int r1 = row < 0 ? int(m_count) - 1 : row - 1;
    const int c0 = col < 0 ? 0 : col;
    const int c1 = col < 0 ? m_cols - 1 : col;
    emit dataChanged(index(r0, c0), index(r1, c1));
}

void GridModel::setBackColorForText(int col, const QString &text, const QColor &color)
{
    if (col < 0 || col >= m_cols)
        return;
    const QByteArray utf8 = text.toUtf8();
    // One rule is kept per column and text: a new color replaces the old one, and an invalid color
    // only removes it.
    std::erase_if(m_textBacks, [&](const TextBack &t) { return t.col == col && t.utf8 == utf8; });
    if (color.isValid()) {
        TextBack t { col, utf8, CellStyle() };
        t.style.back = color;
        t.style.setAt[CellStyle::Back] = globalStamp();
        m_textBacks.push_back(std::move(t));
    }
    styleChanged(col, -1);
}

void GridModel::setOddEvenColors(
    const QColor &oddBack, const QColor &oddFore, const QColor &evenBack, const QColor &evenFore)
{
    // Banding counts grid rows, so grid row 1 is odd. A cell's own back or fore color still wins,
    // and invalid colors turn banding off.
    m_oddBack = oddBack;
    m_oddFore = oddFore;
    m_evenBack = evenBack;
    m_evenFore = evenFore;
    styleChanged(-1, -1);
}

void GridModel::addSpan(int col, int row, int cols, int rows)
{
    if (col < 0 || col >= m_cols || row < 0 || size_t(row) > m_count)
        return;
    // Spans are at least one cell each way. Header spans stay outside the row extras and do not
    // raise m_tallestSpan.
    const CellSpan span { col, std::max(1, cols), std::max(1, rows) };
    if (row == 0) {
        std::erase_if(m_headerSpans, [col](const CellSpan &s) { return s.col == col; });
        m_headerSpans.push_back(span);
        return;
    }
    RowEdit e;
    e.kind = RowEdit::AddSpan;
    e.span = span;
    editRow(size_t(row - 1), e);
    // m_tallestSpan is raised here and is not lowered when a span is removed.
    m_tallestSpan = std::max(m_tallestSpan, span.rows);
}

void GridModel::removeSpan(int col, int row)
{
    if (row == 0) {
        std::erase_if(m_headerSpans, [col](const CellSpan &s) { return s.col == col; });
        return;
    }
    // A row without an extra has no spans, so there is nothing to remove and no extra is made.
    if (row < 1 || size_t(row) > m_count || !rowRef(size_t(row - 1)).extra)
        return;
    RowEdit e;
    e.kind = RowEdit::RemoveSpan;
    e.col = col;
    editRow(size_t(row - 1), e);
}

std::optional<CellSpan> GridModel::spanAt(int col, int row) const
{
    // Finds only a span that starts at col; headerSpanCovering finds header spans that cover it.
    const std::vector<CellSpan> *spans = nullptr;
    if (row == 0)
        spans = &m_headerSpans;
    else if (row >= 1 && size_t(row) <= m_count && rowRef(size_t(row - 1)).extra)
        spans = &rowRef(size_t(row - 1)).extra->spans;
    if (spans)
        for (const CellSpan &s : *spans)
            if (s.col == col)
                return s;
    return std::nullopt;
}

std::optional<CellSpan> GridModel::headerSpanCovering(int col) const
{
    // Returns the first header span, in the order they were added, that is wider than one column
    // and includes col.
    for (const CellSpan &s : m_headerSpans)
        if (col >= s.col && col < s.col + s.cols && s.cols > 1)
            return s;
    return std::nullopt;
}
