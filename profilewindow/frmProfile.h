#pragma once

#include "ProfilePlot.h"

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <vector>

class BulbView;
class ProfileView;
class QAction;
class QTabWidget;
class QTableWidget;

// The Stress Profile window: the plot of qz against depth beside the table
// of the last finished run, with Copy and Save As. Not modal; the main
// window hands it each run that finishes while it is open.
class frmProfile : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmProfile(const ProfileRun &run, QWidget *parent = nullptr);

    // A new run: the plot and the table show it, nothing selected.
    void showRun(const ProfileRun &run);
    // Fits the table's columns to their texts, and the window's minimum size
    // to the font and to its screen's room.
    void fitToContents();

    // The selected rows, or every row when none is selected, with a header
    // row, as tab-separated text on the clipboard.
    void copyRows();
    // Asks for a file name and type, then writes it.
    void saveAs();
    // Writes the page in view to `path` as PNG or PDF; says why not in a
    // warning box.
    bool saveTo(const QString &path, bool pdf);
    // Shows the profile (0) or the pressure bulb (1).
    void showPage(int page);
    bool showingBulb() const;

signals:
    // Closing: its geometry (QWidget::saveGeometry), for the next opening.
    void closing(const QByteArray &geometry);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();
    void highlightSelected();
    void selectDepth(int depth);

    QTabWidget *m_pages = nullptr;
    ProfileView *m_view = nullptr;
    BulbView *m_bulb = nullptr;
    QTableWidget *m_table = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_close = nullptr;
    QAction *m_showProfile = nullptr;
    QAction *m_showBulb = nullptr;
    bool m_watchingScreen = false;
    // Widths measured for the columns, kept while the table's font is the
    // same: the window is fitted several times as it opens.
    QFont m_measuredFont;
    std::vector<int> m_headerWidths;
    QHash<QString, int> m_textWidths;
};
