#include "frmProfile.h"

#include "BulbView.h"
#include "ModalMessage.h"
#include "NumberSymbols.h"
#include "ProfileExport.h"
#include "ProfileTable.h"
#include "ProfileView.h"
#include "ProgramInfo.h"
#include "SavedFile.h"
#include "WholePixelCells.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <set>

namespace {

// The table asks the layout for the width its fitted columns take.
class FittedTable : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    QSize sizeHint() const override { return {m_width, QTableWidget::sizeHint().height()}; }
    void setWidthHint(int width)
    {
        m_width = width;
        updateGeometry();
    }

private:
    int m_width = 0;
};

// A typed depth wider than this many digits is cut, whole in its tooltip.
constexpr int WidestDepthDigits = 24;
// The table never asks for more than this many average characters as its least width.
constexpr int WidestTableCharacters = 64;

} // namespace

frmProfile::frmProfile(const ProfileRun &run, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmProfile"));
    setWindowTitle(QStringLiteral("Stress Profile"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto *layout = new QHBoxLayout(client);
    // Two pages, the profile and the pressure bulb, beside the run's table.
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setDocumentMode(true);
    // Pages change from the View menu (Ctrl+1, Ctrl+2) or with a click;
    // Tab goes between the page and the table.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_view = new ProfileView(m_pages);
    m_bulb = new BulbView(m_pages);
    m_pages->addTab(m_view, QStringLiteral("Profile"));
    m_pages->addTab(m_bulb, QStringLiteral("Pressure Bulb"));
    m_table = new FittedTable(client);
    m_table->setObjectName(QStringLiteral("tableRun"));
    m_table->setAccessibleName(QStringLiteral("Depths of the last run"));
    m_table->setItemDelegate(new WholePixelCells(m_table));
    // Headers hidden while the table is made: a shown header is measured
    // again on each change, which costs a tenth of the window's first drawing.
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setVisible(false);
    m_table->setColumnCount(int(ProfileTable::header().size()));
    m_table->setHorizontalHeaderLabels(ProfileTable::header());
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setTabKeyNavigation(false); // Tab goes back to the plot
    m_table->verticalHeader()->setVisible(false);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_table, 0);
    // Tab goes from the page in view to the table.
    QWidget::setTabOrder(m_view, m_table);
    QWidget::setTabOrder(m_bulb, m_table);
    // The selected rows are the plot's highlighted points, and a click on a
    // point selects its row.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { highlightSelected(); });
    connect(m_view, &ProfileView::depthClicked, this, [this](int depth) { selectDepth(depth); });

    auto makeAction = [this](const char *name, const QString &text, QKeySequence key,
                             auto command) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    m_saveAs = makeAction("mnuSaveAs", QStringLiteral("Save &As…"),
                          QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveAs(); });
    m_close = makeAction("mnuClose", QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape),
                         [this] { close(); });
    m_copy =
        makeAction("mnuCopy", QStringLiteral("&Copy"), QKeySequence::Copy, [this] { copyRows(); });
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(m_saveAs);
    file->addAction(m_close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(m_copy);

    // The View menu names the page shown, and shows the other.
    m_showProfile = makeAction("mnuViewProfile", QStringLiteral("&Profile"),
                               QKeySequence(Qt::CTRL | Qt::Key_1), [this] { showPage(0); });
    m_showBulb = makeAction("mnuViewBulb", QStringLiteral("Pressure &Bulb"),
                            QKeySequence(Qt::CTRL | Qt::Key_2), [this] { showPage(1); });
    auto *pages = new QActionGroup(this);
    for (QAction *action : {m_showProfile, m_showBulb}) {
        action->setCheckable(true);
        pages->addAction(action);
    }
    m_showProfile->setChecked(true);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(m_showProfile);
    view->addAction(m_showBulb);
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int page) { (page == 1 ? m_showBulb : m_showProfile)->setChecked(true); });

    showRun(run);
    m_table->horizontalHeader()->setVisible(true);
    fitToContents();
    m_view->setFocus();
}

void frmProfile::showRun(const ProfileRun &run)
{
    // The rows of the last run meant other depths.
    m_table->clearSelection();
    m_view->setRun(run);
    m_bulb->setRun(run);
    fillTable();
}

void frmProfile::fillTable()
{
    // The plot's region, so that both write numbers alike.
    const QList<QStringList> rows =
        ProfileTable::rows(m_view->run(), NumberSymbols::of(m_view->locale()));
    // The items are kept where the rows are the same: a new region rewrites
    // their texts and leaves the selection as it was.
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QTableWidgetItem *item = m_table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                // The depth as typed reads from the left, the numbers line up on the right.
                item->setTextAlignment(c == 0 || c == 4 ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(r, c, item);
            }
            item->setText(rows[r][c]);
        }
    }
    fitToContents();
}

void frmProfile::fitToContents()
{
    // The style's margins on either side of a cell's text and the grid line,
    // and a pixel either way for text laid out at a fractional pixel ratio.
    const QFontMetrics metrics(m_table->font());
    const int margin =
        m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
    const int padding = 2 * margin + (m_table->showGrid() ? 1 : 0) + 2;
    QHeaderView *header = m_table->horizontalHeader();
    if (m_table->font() != m_measuredFont || header->font() != m_measuredFont) {
        m_measuredFont = m_table->font();
        m_headerWidths.clear();
        m_textWidths.clear();
    }
    const auto textWidth = [&](const QString &text) {
        auto known = m_textWidths.constFind(text);
        if (known == m_textWidths.constEnd())
            known = m_textWidths.insert(text, metrics.horizontalAdvance(text));
        return *known;
    };
    const int widestDepth = textWidth(QString(WidestDepthDigits, u'0')) + padding;
    int total = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        if (size_t(c) >= m_headerWidths.size()) {
            // Measured in the header's own font, as it is drawn: the header
            // would measure in bold, for sections it highlights, and loading
            // a bold font costs a seventh of the window's first drawing.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.orientation = Qt::Horizontal;
            option.section = c;
            option.textAlignment = header->defaultAlignment();
            option.text = ProfileTable::header().value(c);
            option.fontMetrics = QFontMetrics(header->font());
            const QSize size = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option,
                                                                 QSize(), header);
            if (QTableWidgetItem *item = m_table->horizontalHeaderItem(c))
                item->setSizeHint(size);
            m_headerWidths.push_back(size.width());
        }
        int width = m_headerWidths[size_t(c)];
        for (int r = 0; r < m_table->rowCount(); ++r) {
            QTableWidgetItem *item = m_table->item(r, c);
            if (!item)
                continue;
            const int needed = textWidth(item->text()) + padding;
            width = std::max(width, c == 0 ? std::min(needed, widestDepth) : needed);
            // A depth cut short is read whole from its tooltip.
            if (c == 0)
                item->setToolTip(needed > widestDepth ? item->text() : QString());
        }
        m_table->setColumnWidth(c, width);
        total += width;
    }
    const int around = 2 * m_table->frameWidth() +
                       m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    static_cast<FittedTable *>(m_table)->setWidthHint(total + around);
    m_table->setMinimumWidth(std::min(total, WidestTableCharacters * metrics.averageCharWidth()) +
                             around);

    // The least size the layout needs, within the room of the screen the
    // window is on; a frame is known once the window is shown.
    centralWidget()->layout()->invalidate();
    QMainWindow::layout()->invalidate();
    const QSize needed = QMainWindow::layout()->totalMinimumSize();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = screen()->availableGeometry().size() - frame;
    setMinimumSize(needed.boundedTo(room));
}

void frmProfile::highlightSelected()
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    const std::vector<int> drawn = ProfileTable::drawnAmong(m_view->run(), rows);
    m_view->setHighlighted(drawn);
    m_bulb->setHighlighted(drawn);
}

void frmProfile::selectDepth(int depth)
{
    const QModelIndex index = m_table->model()->index(depth, 0);
    if (!index.isValid())
        return;
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

void frmProfile::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
        m_headerWidths.clear();
        m_textWidths.clear();
        fitToContents();
        break;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        fitToContents();
        break;
    case QEvent::LocaleChange:
        // Told that the region changed, the window takes the new default
        // unless it was given a region of its own; its plot follows, and
        // this event comes again.
        if (!testAttribute(Qt::WA_SetLocale) && locale() != QLocale()) {
            unsetLocale();
            if (locale() == QLocale())
                break;
        }
        // The plot and the table in the new region together.
        fillTable();
        m_view->update();
        m_bulb->update();
        break;
    default:
        break;
    }
}

void frmProfile::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Moved to another screen: its room bounds the least size.
    if (QWindow *window = windowHandle(); window && !m_watchingScreen) {
        connect(window, &QWindow::screenChanged, this, [this] { fitToContents(); });
        m_watchingScreen = true;
    }
    fitToContents();
}

void frmProfile::closeEvent(QCloseEvent *event)
{
    emit closing(saveGeometry());
    QMainWindow::closeEvent(event);
}

void frmProfile::copyRows()
{
    const QList<QStringList> all =
        ProfileTable::rows(m_view->run(), NumberSymbols::of(m_view->locale()));
    std::set<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        selected.insert(index.row());
    QList<QStringList> rows;
    for (int r = 0; r < all.size(); ++r) {
        if (selected.empty() || selected.count(r))
            rows.append(all[r]);
    }
    QApplication::clipboard()->setText(ProfileTable::tabSeparated(rows));
}

void frmProfile::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pages->currentWidget()->setFocus();
}

bool frmProfile::showingBulb() const
{
    return m_pages->currentWidget() == m_bulb;
}

void frmProfile::saveAs()
{
    // The page in view is what is saved.
    ProfileExport::SaveDialog dialog(this);
    dialog.setWindowTitle(showingBulb() ? QStringLiteral("Save Pressure Bulb As")
                                        : QStringLiteral("Save Profile As"));
    dialog.selectFile(showingBulb() ? QStringLiteral("bulb.png") : QStringLiteral("profile.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The file the dialog named, of the type its suffix says.
    const QString path = dialog.selectedFiles().constFirst();
    const ProfileExport::Format format =
        ProfileExport::formatFor(path, ProfileExport::formatOf(dialog.selectedNameFilter()));
    saveTo(path, format == ProfileExport::Format::Pdf);
}

bool frmProfile::saveTo(const QString &path, bool pdf)
{
    const QStringList header = ProfileTable::header();
    const QList<QStringList> rows = ProfileTable::rows(m_view->run(), NumberSymbols::of(locale()));
    // The page in view as it draws it, without the selection it shows.
    const ProfileRun &run = m_view->run();
    ProfileExport::Picture picture;
    QString title;
    if (showingBulb()) {
        const BulbDrawing::Section &section = m_bulb->section();
        picture = [&](QPainter &painter, const QRectF &bounds, const ProfileLook &look) {
            BulbDrawing::draw(painter, bounds, run, section, look);
        };
        title = QStringLiteral("Pressure Bulb");
    } else {
        picture = [&](QPainter &painter, const QRectF &bounds, const ProfileLook &look) {
            ProfileDrawing::draw(painter, bounds, run, look);
        };
        title = QStringLiteral("Stress Profile");
    }
    const QWidget *page = m_pages->currentWidget();
    const ProfileLook look = showingBulb() ? m_bulb->look() : m_view->look();
    const QByteArray bytes =
        pdf ? ProfileExport::pdf(picture, title, look, header, rows)
            : ProfileExport::png(picture, look, QSizeF(page->size()), header, rows);
    const QString refusal =
        bytes.isEmpty()
            ? (showingBulb() ? QStringLiteral("The pressure bulb could not be drawn for %1.")
                             : QStringLiteral("The profile could not be drawn for %1."))
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
            : SavedFile::write(path, bytes);
    if (!refusal.isEmpty())
        showModalMessage(this, QMessageBox::Warning, ProgramInfo::Title, refusal);
    return refusal.isEmpty();
}
