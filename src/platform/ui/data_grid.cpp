/*
 * Shows a grid model in a table view whose header stacks wrapped group captions, each spanning its
 * columns, above wrapped column captions, and whose cells are edited through a delegate that
 * builds an editor for each column kind. Drop-down lists attached to columns float over the grid
 * under the edited cell: typing positions them, arrow and page keys move in them, and Enter or a
 * click reports the choice through dropDownChosen instead of writing the cell. Enter reports
 * enterPressed, and moving to another row commits the model's pending row; a failed commit brings
 * the user back to that row. Text that the model refuses is kept: keepRefusedCell queues
 * reopenRefusedCell, which opens the cell again with that text. The delegate's m_index, the
 * m_dropDowns map, m_clickedCell, m_refusedCell and m_returning are the state that ties these
 * paths together.
 */
#include "platform/ui/data_grid.h"

#include "platform/ui/geometry.h"
#include "platform/ui/grid_drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Pixels added to a wrapped caption's height and to the height of each row of the grid and its
// lists; captions are drawn with half of it on each side.
constexpr int kPadding = 6;
// Captions are measured (wrappedHeight) and drawn (paintCell) with these same flags, so the
// measured height fits the drawn text.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Both measuring and drawing go through this, so a caption with CR LF line ends is laid out with
// single line breaks.
QString captionText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}   // namespace

// The header only shows captions: clicking a section does nothing and the current column is not
// highlighted.
GroupHeaderView::GroupHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // A wider or narrower column can change the height that its wrapped caption needs.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        emit geometriesChanged();
        viewport()->update();
    });
}

const GridModel* GroupHeaderView::gridModel() const
{
    return qobject_cast<const GridModel*>(model());
}

// Caches by (text, width). The text is wrapped into a box of the width less the padding, and at
// least 1 pixel wide, and 100000 pixels tall so that it is never cut. The result is at least one
// font line, plus the padding. For example, with width 80 and a caption that wraps to two 15-pixel
// lines, the box is 74 wide and the result is 30 + 6 = 36.
int GroupHeaderView::wrappedHeight(const QString& text, int width) const
{
    const QPair<QString, int> key(text, width);
    if (const auto it = m_wrappedHeights.constFind(key); it != m_wrappedHeights.constEnd())
        return *it;
    const QRect bound =
        fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - kPadding), 100000), kTextFlags, captionText(text));
    const int height = qMax(bound.height(), fontMetrics().height()) + kPadding;
    m_wrappedHeights.insert(key, height);
    return height;
}

// The cache is keyed only by text and width, so a new font or style must drop every height that
// was measured with the old one.
void GroupHeaderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_wrappedHeights.clear();
    QHeaderView::changeEvent(event);
}

// The tallest group caption, each wrapped across the summed widths of its columns; columns beyond
// the header's count add nothing. It is 0 without a model or without groups, and then no group
// band is drawn.
int GroupHeaderView::groupBandHeight() const
{
    const GridModel* m = gridModel();
    if (!m || m->groups().isEmpty())
        return 0;
    int height = 0;
    for (int g = 0; g < m->groups().size(); ++g) {
        const GridGroup& group = m->groups()[g];
        int width = 0;
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount && c < count(); ++c)
            width += sectionSize(c);
        height = qMax(height, wrappedHeight(group.caption, width));
    }
    return height;
}

// At least one font line plus padding, even when no model is set, otherwise the tallest column
// caption wrapped in its own section width.
int GroupHeaderView::captionBandHeight() const
{
    int height = fontMetrics().height() + kPadding;
    if (const GridModel* m = gridModel())
        for (int c = 0; c < m->columnCount(); ++c)
            height = qMax(height, wrappedHeight(m->columns()[c].caption, sectionSize(c)));
    return height;
}

// The header is as tall as the group band and the caption band stacked; the width stays the base
// class's.
QSize GroupHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight(groupBandHeight() + captionBandHeight());
    return hint;
}

// Draws the style's header section background over the whole rect, then the wrapped caption inset
// by half the padding on either side.
void GroupHeaderView::paintCell(QPainter* painter, const QRect& rect, const QString& text) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->drawText(rect.adjusted(kPadding / 2, 0, -kPadding / 2, 0), kTextFlags, captionText(text));
}

// A column that belongs to a group draws its caption only below the group band, which paintEvent
// fills afterwards; a column without a group uses the full height. Sections beyond the model's
// columns are left blank.
void GroupHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const GridModel* m = gridModel();
    if (!m || logicalIndex >= m->columnCount())
        return;
    QRect captionRect = rect;
    if (m->groupOf(logicalIndex) >= 0)
        captionRect.setTop(rect.top() + groupBandHeight());
    painter->save();
    paintCell(painter, captionRect, m->columns()[logicalIndex].caption);
    painter->restore();
}

// The base class paints the sections first, so the group captions drawn here lie on top of the
// upper part of each grouped column. Each group is drawn from its first column's viewport
// position, with the width summed from its columns as in groupBandHeight.
void GroupHeaderView::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    const GridModel* m = gridModel();
    const int band = groupBandHeight();
    if (!m || band == 0)
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    for (const GridGroup& group : m->groups()) {
        if (group.firstColumn >= count())
            continue;
        int width = 0;
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount && c < count(); ++c)
            width += sectionSize(c);
        paintCell(&painter, QRect(sectionViewportPosition(group.firstColumn), 0, width, band), group.caption);
    }
}

// The editors of an editable grid: a line edit for text and drop-down columns, a combo box of the
// column's items, none for check boxes (the view ticks them). Enter commits the editor and
// reports the key to the grid; a drop-down column's editor only searches its list and commits
// nothing.
class GridCellDelegate : public QStyledItemDelegate {
public:
    // The delegate is a child of the grid, which it reads for the column settings and the
    // drop-down lists.
    explicit GridCellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* editor() const { return m_editor; }
    bool lastCommitRefused() const { return m_refused; }

    // Stores the new editor and its index in mutable members, so that eventFilter and the grid
    // know which cell is in edit. The persistent index lets editorTextChanged go out with the
    // cell's current row even after rows move, and not at all once the row is gone. A check-box
    // column gets a null editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const GridColumn& column = m_grid->grid().columns()[index.column()];
        QWidget* editor = nullptr;
        const QPersistentModelIndex at(index);
        DataGrid* grid = m_grid;
        auto changed = [grid, at] {
            if (at.isValid())
                emit grid->editorTextChanged(at.row(), at.column());
        };
        if (column.editor == CellEditor::ComboBox) {
            auto* combo = new QComboBox(parent);
            combo->addItems(column.items);
            // The activated signal fires only on a choice by the user, so setting the combo's
            // index in setEditorData reports no change.
            QObject::connect(combo, &QComboBox::activated, grid, changed);
            editor = combo;
        } else if (column.editor == CellEditor::Text || column.editor == CellEditor::DropDown) {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            if (column.maxLength > 0)
                line->setMaxLength(column.maxLength);
            // What is typed in a drop-down column only searches its list: no edit of the cell.
            if (column.editor == CellEditor::DropDown)
                QObject::connect(line, &QLineEdit::textEdited, grid,
                                 [grid, at](const QString& typed) { grid->dropDownTyped(at, typed); });
            else
                QObject::connect(line, &QLineEdit::textEdited, grid, changed);
            editor = line;
        }
        m_editor = editor;
        m_index = index;
        return editor;
    }

    // A value that is not among the combo's items leaves it with no selection (index -1).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(text));
    }

    // m_refused is reset on each commit, so it tells only about this one. A drop-down column
    // writes nothing here, because its choice goes out through dropDownChosen. Refused line-edit
    // text is handed to the grid to reopen the cell, and accepted text clears any earlier refusal
    // of that cell. A combo with no selection writes nothing.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        m_refused = false;
        if (m_grid->m_dropDowns.contains(index.column()))
            return;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const QString text = line->text();
            m_refused = !model->setData(index, text, Qt::EditRole);
            m_grid->keepRefusedCell(index, m_refused ? std::optional<QString>(text) : std::nullopt);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->currentIndex() >= 0) {
            m_refused = !model->setData(index, combo->currentText(), Qt::EditRole);
        }
    }

    // When the cell moves, through scrolling or resizing, an open list of its column moves with
    // it.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        m_grid->placeDropDown(index.column(), option.rect);
    }

    // The lists go first, since each shown list has the editor as its focus proxy.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        m_grid->hideDropDowns();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    // A focus loss to the menu bar is not passed to the base filter, which would commit and close
    // the editor. Arrow and page keys go to a shown list first. On Enter the editor stays open
    // when the model refused its text; otherwise it closes and the grid reports the key. The index
    // is copied because m_index is overwritten whenever another editor is created.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && editor == m_editor && event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
            awaitKeysBack(editor);
            return false;
        }
        if (editor && editor == m_editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (m_grid->moveInDropDown(m_index, key))
                return true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const QPersistentModelIndex index = m_index;
                emit commitData(editor);
                if (m_refused)
                    return true;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (index.isValid())
                    m_grid->enterIn(index);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The menu bar takes the keys while its menus are used from the keyboard and gives them back
    // when they close: the cell stays open with its text as typed, unchecked. Where the keys go
    // elsewhere instead, the cell is left then.
    void awaitKeysBack(QWidget* editor)
    {
        // A shared pointer lets the connected lambda disconnect itself. Focus returning to the
        // widget that had focus as the editor lost it is ignored. The first change elsewhere ends
        // the wait: unless the focus came back to the editor, a plain focus-out is fed to the base
        // filter, which commits and closes the editor as after any focus loss. Connecting with the
        // editor as context drops the wait with the editor.
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting = connect(qApp, &QApplication::focusChanged, editor,
                           [this, editor, bar = QApplication::focusWidget(), waiting](QWidget*, QWidget* now) {
                               if (now == bar)
                                   return;
                               disconnect(*waiting);
                               if (now != editor) {
                                   QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
                                   QStyledItemDelegate::eventFilter(editor, &left);
                               }
                           });
    }

    DataGrid* m_grid;
    // The const overrides record state, hence mutable; the QPointer turns null once the editor is
    // destroyed.
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_index;
    mutable bool m_refused = false;

    // The grid reads m_index to tell which cell is in edit.
    friend class DataGrid;
};

// A grid starts read-only (no edit triggers, no row headers) until setEditable. The column layout
// is applied again whenever the model signals new column settings or is reset.
DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_header(new GroupHeaderView(this)), m_delegate(new GridCellDelegate(this))
{
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    connect(&m_model, &GridModel::layoutColumnsChanged, this, &DataGrid::applyColumnLayout);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnLayout);
}

DataGrid::~DataGrid() = default;

// The grid, its header, the model and every attached list share the font, so row heights stay
// equal.
void DataGrid::setGridFont(const QFont& font)
{
    setFont(font);
    m_header->setFont(font);
    m_model.setFont(font);
    for (GridDropDown* list : std::as_const(m_dropDowns))
        fitDropDown(list);
}

// List rows get the fixed height of the grid's rows: one font line plus padding.
void DataGrid::fitDropDown(GridDropDown* list) const
{
    list->setFont(font());
    list->horizontalHeader()->setFont(font());
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + kPadding);
}

// Column widths come from the model in twips. Updating the geometries makes a header height that
// changed with the new widths take effect.
void DataGrid::applyColumnLayout()
{
    for (int c = 0; c < m_model.columnCount(); ++c)
        m_header->resizeSection(c, twipsToPx(m_model.columnWidthTwips(c)));
    m_header->setVisible(m_model.columnHeadersVisible());
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + kPadding);
    updateGeometries();
    m_header->viewport()->update();
}

// Row headers show only in an editable grid, where clicking them selects whole rows for
// selectedWholeRows.
void DataGrid::setEditable(bool editable)
{
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                   | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(editable);
    verticalHeader()->setSectionsClickable(editable);
}

// A list that a column had before is hidden, and a null list detaches the column. The list becomes
// a hidden child of the grid until an editor shows it. An earlier connection of its chosen signal
// is removed first, so a list set again reports each choice once.
void DataGrid::setColumnDropDown(int column, GridDropDown* list)
{
    if (GridDropDown* old = m_dropDowns.value(column); old && old != list)
        old->hide();
    if (!list) {
        m_dropDowns.remove(column);
        return;
    }
    list->setParent(this);
    list->hide();
    fitDropDown(list);
    m_dropDowns.insert(column, list);
    disconnect(list, &GridDropDown::chosen, this, nullptr);
    connect(list, &GridDropDown::chosen, this, [this, column](int listRow) { dropDownClicked(column, listRow); });
}

// The cell the mouse just pressed keeps the horizontal scroll position, so a click on a half-shown
// cell does not shift the columns. Any other cell scrolls in both directions and also inside
// enclosing scroll areas.
void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index != m_clickedCell) {
        QTableView::scrollTo(index, hint);
        if (index.isValid())
            showInScrollingWindow(index);
        return;
    }
    const int columns = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(columns);
}

// Only the part of the cell inside the viewport is used; a cell scrolled fully out does nothing.
// Each ancestor scroll area whose content holds the grid is asked to show the cell's centre with
// margins of half its size plus 1; an 80×20 cell gets margins of 41 and 11.
void DataGrid::showInScrollingWindow(const QModelIndex& index)
{
    // A window below its smallest size scrolls its content, the grid with it: the cell must show
    // in the window as well as in the grid.
    const QRect cell = visualRect(index).intersected(viewport()->rect());
    if (cell.isEmpty())
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QRect shown(viewport()->mapTo(area->widget(), cell.topLeft()), cell.size());
        area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
    }
}

// Clearing the clicked cell makes the move scroll fully, as for a key.
void DataGrid::setCurrentCell(int row, int column)
{
    m_clickedCell = QPersistentModelIndex();
    setCurrentIndex(m_model.index(row, column));
}

// m_returning keeps currentChanged from committing the pending row again while the user is brought
// back to it.
void DataGrid::stayOnCell(int row, int column)
{
    m_returning = true;
    setCurrentIndex(m_model.index(row, column));
    m_returning = false;
}

void DataGrid::editCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && state() != QAbstractItemView::EditingState)
        edit(current);
}

// The stored editor counts only while the view is in editing state; the QPointer gives null once
// the editor is destroyed.
QWidget* DataGrid::cellEditor() const
{
    return state() == QAbstractItemView::EditingState ? m_delegate->editor() : nullptr;
}

// Returns false and leaves the editor open when the model refused its text; it returns true when
// no editor is open.
bool DataGrid::commitEditor()
{
    if (QWidget* editor = cellEditor()) {
        commitData(editor);
        if (m_delegate->lastCommitRefused())
            return false;
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

// The cell is committed before the row, and the row is not committed when the cell fails.
bool DataGrid::commitPendingEdit()
{
    return commitEditor() && m_model.commitPendingRow();
}

// Clearing m_refusedCell first makes an already queued reopenRefusedCell do nothing.
// RevertModelCache closes the editor without writing its text.
void DataGrid::cancelPendingEdit()
{
    m_refusedCell = QPersistentModelIndex();
    if (QWidget* editor = cellEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_model.cancelPendingRow();
    viewport()->update();
}

// The add-new row is left out; the rows are returned ascending.
QList<int> DataGrid::selectedWholeRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (!m_model.isAddNewRow(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returning true for the edited cell keeps the view from trying to open a second editor on it.
bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A cell that opened its editor as it became current is being edited already.
    if (state() == QAbstractItemView::EditingState && m_delegate->m_index == index)
        return true;
    if (!QTableView::edit(index, trigger, event))
        return false;
    // An editor opened by a key comes into view, also on a cell that a click left half shown.
    if ((trigger == AnyKeyPressed || trigger == EditKeyPressed) && state() == QAbstractItemView::EditingState)
        scrollTo(index);
    // A typed key has already opened the list on what it found.
    GridDropDown* list = m_dropDowns.value(index.column());
    // The list opens on the cell's value only when the grid is editing this very cell.
    if (list && !list->isVisible() && state() == QAbstractItemView::EditingState && m_delegate->m_index == index) {
        list->positionOnValue(index.data(Qt::EditRole).toString());
        showDropDown(index.column(), visualRect(index));
    }
    return true;
}

// Height of the header (when shown), the given number of rows at default height, a horizontal
// scroll bar and both frame edges. For example, header 40, 5 rows of 21, scroll bar 17 and frame 1
// give 40 + 105 + 17 + 2 = 164.
int DataGrid::heightShowing(int rows) const
{
    const int captions = m_model.columnHeadersVisible() ? m_header->sizeHint().height() : 0;
    return captions + rows * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height()
           + 2 * frameWidth();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // A key drops the click memory, so scrollTo moves to the cell fully again.
    m_clickedCell = QPersistentModelIndex();
    const bool editable = editTriggers() != QAbstractItemView::NoEditTriggers;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a current cell with no editor open (an open editor's Enter is handled in the
    // delegate's filter) is reported and not passed on.
    if (enter && editable && currentIndex().isValid()) {
        // The list is closed: it stands on the cell's value, whatever was typed before.
        if (GridDropDown* list = m_dropDowns.value(currentIndex().column()))
            list->positionOnValue(currentIndex().data(Qt::EditRole).toString());
        enterIn(currentIndex());
        return;
    }
    // A click on the current cell opens its editor only once no double click can follow; a key
    // that opens an editor drops that wait, so the editor opens at once and takes the key.
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A printable character without Ctrl, Alt or Meta counts as typing.
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint() && !modified;
    const bool opensEditor = typed || event->key() == Qt::Key_F2;
    if (editable && opensEditor && state() != QAbstractItemView::EditingState && currentIndex().isValid())
        QTableView::edit(currentIndex(), QAbstractItemView::CurrentChanged, nullptr);
    QTableView::keyPressEvent(event);
}

void DataGrid::keyboardSearch(const QString& search)
{
    // In an editable grid the keys are values for the current cell, never a search for another row.
    if (editTriggers() == QAbstractItemView::NoEditTriggers)
        QTableView::keyboardSearch(search);
}

// Handlers of dropDownChosen may change the model, so the persistent copy decides whether the cell
// still exists for enterPressed. A drop-down column reports the list's current row and what was
// typed.
void DataGrid::enterIn(const QModelIndex& index)
{
    const QPersistentModelIndex at(index);
    if (GridDropDown* list = m_dropDowns.value(index.column()))
        emit dropDownChosen(index.row(), index.column(), list->currentRow(), list->typed());
    if (at.isValid())
        emit enterPressed(at.row(), at.column());
}

// m_clickedCell lets scrollTo keep the horizontal position for this cell.
void DataGrid::mousePressEvent(QMouseEvent* event)
{
    // The item view hands a press on a check box to the box alone; the cell becomes current too,
    // so that the keys that follow act on it.
    const QModelIndex index = indexAt(event->position().toPoint());
    m_clickedCell = index;
    if (event->button() == Qt::LeftButton && (index.flags() & Qt::ItemIsUserCheckable) && index != currentIndex())
        setCurrentIndex(index);
    QTableView::mousePressEvent(event);
}

// True without a current cell. It also holds on the last row's last visible column (next) or the
// first row's first visible column. It walks visual positions past hidden sections: with three
// columns and the last hidden, the last is at visual 1.
bool DataGrid::atEnd(bool next) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return true;
    int visual = next ? m_header->count() - 1 : 0;
    while (visual >= 0 && visual < m_header->count() && m_header->isSectionHidden(m_header->logicalIndex(visual)))
        visual += next ? -1 : 1;
    return current.row() == (next ? m_model.rowCount() - 1 : 0) && current.column() == m_header->logicalIndex(visual);
}

// At the end the focus leaves the grid instead of the view wrapping around.
bool DataGrid::focusNextPrevChild(bool next)
{
    if (atEnd(next))
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

// Tab or Backtab out of the last or first cell closes the editor without moving to another cell
// and passes the focus on out of the grid.
void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && atEnd(next)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QAbstractScrollArea::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

// A move to another row commits the model's pending row. When that fails, the user goes back to
// the pending row in the previous column, or column 0, and currentCellChanged is not emitted. The
// queued select runs after the press or key that caused the move has set its own selection.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row() && !m_returning) {
        const int pending = m_model.pendingRow();
        if (!m_model.commitPendingRow()) {
            // The row stays in edit, and the user on it: on the cell the row writer chose, if it chose one.
            if (currentIndex().row() != pending)
                stayOnCell(pending, qMax(0, previous.column()));
            // The key or click that moved away selects its cell after this; the cell in edit keeps the selection.
            QMetaObject::invokeMethod(
                this, [this] { selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect); },
                Qt::QueuedConnection);
            return;
        }
    }
    if (current.isValid())
        emit currentCellChanged(current.row(), current.column());
}

// Only a list already shown is moved; a hidden one stays hidden.
void DataGrid::placeDropDown(int column, const QRect& cellRect)
{
    if (GridDropDown* list = m_dropDowns.value(column); list && list->isVisible())
        showDropDown(column, cellRect);
}

// Width is the list's columns plus frame, capped at the grid's width, with a horizontal scroll bar
// added to the height when capped. One to 8 rows show. The list goes below the cell unless it
// would run past the grid's bottom while there is room above. With height 150, grid height 400 and
// a cell from 281 to 300, 301 + 150 > 400 and 281 ≥ 150, so y = 131. x is clamped so the list
// stays inside the grid.
void DataGrid::showDropDown(int column, const QRect& cellRect)
{
    GridDropDown* list = m_dropDowns.value(column);
    if (!list)
        return;
    constexpr int kShownRows = 8;
    const int frame = 2 * list->frameWidth();
    int width = frame;
    for (int c = 0; c < list->list().columnCount(); ++c)
        width += list->horizontalHeader()->sectionSize(c);
    const bool scrolls = width > this->width();
    width = qMin(width, this->width());
    const int rows = qBound(1, list->listRowCount(), kShownRows);
    const int height = frame + list->horizontalHeader()->sizeHint().height()
                       + rows * list->verticalHeader()->defaultSectionSize()
                       + (scrolls ? list->horizontalScrollBar()->sizeHint().height() : 0);
    const QPoint below = viewport()->mapTo(this, cellRect.bottomLeft() + QPoint(0, 1));
    const QPoint above = viewport()->mapTo(this, cellRect.topLeft());
    const int y = below.y() + height <= this->height() || above.y() < height ? below.y() : above.y() - height;
    const int x = qBound(0, below.x(), qMax(0, this->width() - width));
    list->setGeometry(x, y, width, height);
    // A press on the list leaves the focus in the cell's editor, so the choice reaches the cell.
    list->setFocusProxy(m_delegate->editor());
    list->show();
    list->raise();
}

// Focus proxies are removed too, since hidden lists must not send focus to an editor that is going
// away.
void DataGrid::hideDropDowns()
{
    for (GridDropDown* list : std::as_const(m_dropDowns)) {
        list->setFocusProxy(nullptr);
        list->hide();
    }
}

// Typing shows the list, also when it was hidden.
void DataGrid::dropDownTyped(const QModelIndex& index, const QString& typed)
{
    GridDropDown* list = m_dropDowns.value(index.column());
    if (!list || !index.isValid())
        return;
    showDropDown(index.column(), visualRect(index));
    // Erased, the text counts as never typed: the list stands on the cell's value again.
    if (typed.isEmpty())
        list->positionOnValue(index.data(Qt::EditRole).toString());
    else
        list->position(typed);
}

// Handles only Up, Down, PageUp and PageDown while a non-empty list is shown; other keys go on to
// the editor. A page is the visible rows less one, at least 1: a viewport of 160 with rows of 20
// gives 7. With no current row, Down lands on row 0. Moves are clamped to the list's rows.
bool DataGrid::moveInDropDown(const QModelIndex& index, int key)
{
    GridDropDown* list = m_dropDowns.value(index.column());
    if (!list || !list->isVisible() || !index.isValid() || list->listRowCount() == 0)
        return false;
    const int page = qMax(1, list->viewport()->height() / qMax(1, list->verticalHeader()->defaultSectionSize()) - 1);
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_PageUp:
        step = -page;
        break;
    case Qt::Key_PageDown:
        step = page;
        break;
    default:
        return false;
    }
    const int current = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
    const int row = qBound(0, current + step, list->listRowCount() - 1);
    list->setCurrentIndex(list->list().index(row, list->searchColumn()));
    list->scrollTo(list->currentIndex());
    return true;
}

// Accepted text clears the refusal only when it was for this cell. Only one reopen is queued at a
// time: a later refusal before it runs just replaces the cell and text it will use.
void DataGrid::keepRefusedCell(const QModelIndex& index, const std::optional<QString>& refusedText)
{
    if (!refusedText) {
        if (m_refusedCell == index)
            m_refusedCell = QPersistentModelIndex();
        return;
    }
    // The check refused the text and has said why: whatever took the user out of the cell (a
    // key, a click, the message itself), the cell stays current with the text as typed.
    const bool queued = m_refusedCell.isValid();
    m_refusedCell = index;
    m_refusedText = *refusedText;
    if (!queued)
        QMetaObject::invokeMethod(this, &DataGrid::reopenRefusedCell, Qt::QueuedConnection);
}

void DataGrid::reopenRefusedCell()
{
    // Taken and cleared together, so a refusal after this run queues a new reopen.
    const QPersistentModelIndex cell = std::exchange(m_refusedCell, QPersistentModelIndex());
    if (!cell.isValid())
        return;
    if (currentIndex() != cell)
        setCurrentIndex(cell);
    if (state() != QAbstractItemView::EditingState)
        edit(cell);
    auto* line = qobject_cast<QLineEdit*>(cellEditor());
    // The text is restored only when a line editor is open on that very cell.
    if (!line || m_delegate->m_index != cell)
        return;
    line->setText(m_refusedText);
    // What the user types next replaces the refused text.
    line->selectAll();
    line->setFocus(Qt::OtherFocusReason);
}

// Acts only while an editor is open on this column's cell. What was typed is read before
// committing, which closes the editor and hides the list. Committing a drop-down column writes
// nothing, and the persistent index is checked again because closing may remove the row.
void DataGrid::dropDownClicked(int column, int listRow)
{
    GridDropDown* list = m_dropDowns.value(column);
    const QPersistentModelIndex index = m_delegate->m_index;
    if (!list || !cellEditor() || !index.isValid() || index.column() != column)
        return;
    const QString typed = list->typed();
    commitEditor();
    if (index.isValid())
        emit dropDownChosen(index.row(), column, listRow, typed);
}
