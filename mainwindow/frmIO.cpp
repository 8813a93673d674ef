#include "frmIO.h"

#include "InfoBoxes.h"
#include "MenuCommands.h"
#include "ModalMessage.h"
#include "Pictures.h"
#include "ProgramInfo.h"
#include "ResultField.h"
#include "Twips.h"
#include "WindowFonts.h"
#include "WindowPlacement.h"
#include "frmProfile.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <iterator>
#include <limits>

namespace {

// A field holds whatever is pasted into it: Qt's default of 32767 characters
// would cut a longer text without a word, and the rest then reads as another number.
constexpr int HoldsAnything = std::numeric_limits<int>::max();

// Read-only fields and the note take the colour that menus are drawn with here.
constexpr QPalette::ColorRole MenuColour = QPalette::Window;

// The design's black text, on a light background; a dark desktop theme keeps
// its own light text so that nothing turns black on black.
void makeTextBlack(QPalette &palette, QPalette::ColorRole text, QPalette::ColorRole background)
{
    if (palette.color(background).lightness() >= 128)
        palette.setColor(text, Qt::black);
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(WindowFonts::consolas());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit *addField(QWidget *parent, const char *name, const QString &text, QRect geometry,
                    bool readOnly, bool result, QLabel *label)
{
    // Set up empty, and the text given last: each change of font or mode
    // lays the text out anew, and the window starts faster with one layout a field.
    auto *field = result ? new ResultField(parent) : new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setFont(WindowFonts::consolas());
    // Right-aligned whatever the direction of the text: a negative result in
    // Arabic starts with a right-to-left mark, which would turn it to the left.
    field->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    field->setMaxLength(HoldsAnything);
    field->setReadOnly(readOnly);
    field->setText(text);
    label->setBuddy(field); // a screen reader names the field after its label
    return field;
}

// A label and the text field it names, as the design places them in a frame.
struct LabelledField
{
    const char *labelName;
    const char *caption;
    QRect label;
    const char *fieldName;
    const char *text;
    QRect field;
    bool readOnly;
    bool result = false;
};

QLineEdit *addLabelledField(QWidget *frame, const LabelledField &design)
{
    QLabel *label =
        addLabel(frame, design.labelName, QString::fromUtf8(design.caption), design.label);
    return addField(frame, design.fieldName, QString::fromUtf8(design.text), design.field,
                    design.readOnly, design.result, label);
}

QGroupBox *addFrame(QWidget *parent, const char *name, const QString &title, QRect geometry)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setFont(WindowFonts::verdana());
    return frame;
}

} // namespace

frmIO::frmIO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmIO"));
    setWindowTitle(ProgramInfo::Caption);
    setWindowIcon(Pictures::windowIcon());
    // Sizable and with minimize, but no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    createControls();
    createActions();
    createMenus();
    applyColours();

    const Twips twips(logicalDpiX());
    const QSize client(twips.pixels(10575), twips.pixels(5775));
    // The menu bar takes the height its layout gives it at this width, which
    // Windows' style makes a pixel more than its size hint.
    const int menuHeight = menuBar()->heightForWidth(client.width());
    resize(client.width(),
           client.height() + (menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height()));
    txtz->setFocus();
}

void frmIO::createControls()
{
    // No layout: the controls keep their places whatever the window's size.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    const Twips twips(logicalDpiX());

    Frame2 = addFrame(client, "Frame2", QStringLiteral("Input"), twips.rect(120, 0, 5415, 2775));
    txtq = addLabelledField(
        Frame2, {"Label14", "Footing pressure in D: q(kPa) =", twips.rect(240, 480, 3735, 255),
                 "txtq", "100", twips.rect(4080, 360, 1095, 390), true});
    txtB = addLabelledField(Frame2,
                            {"Label1", "Footing side: B(m) =", twips.rect(240, 1080, 2655, 255),
                             "txtB", "10", twips.rect(4080, 960, 1095, 390), true});
    txtz =
        addLabelledField(Frame2, {"Label3", "Deep of qz: z(m) =", twips.rect(240, 1680, 3735, 255),
                                  "txtz", "1", twips.rect(4080, 1560, 1095, 390), false});
    txtNzp = addLabelledField(
        Frame2, {"Label2", "Number z of points: Nzp =", twips.rect(240, 2280, 3735, 255), "txtNzp",
                 "1", twips.rect(4080, 2160, 1095, 390), false});

    QGroupBox *Frame1 =
        addFrame(client, "Frame1", QStringLiteral("Output"), twips.rect(120, 2760, 5415, 1575));
    txtK =
        addLabelledField(Frame1, {"Label4", "Factor K: K = qz/q =", twips.rect(240, 480, 3735, 255),
                                  "txtK", "", twips.rect(4080, 360, 1095, 390), true, true});
    txtqz = addLabelledField(
        Frame1, {"Label6", "Soil pressure: qz(kN/m²) =", twips.rect(240, 1080, 3735, 255), "txtqz",
                 "", twips.rect(4080, 960, 1095, 390), true, true});

    Label5 = addLabel(client, "Label5",
                      QStringLiteral("Note: If the number of z points Nzp = 1 then the output "
                                     "is given in this console for the input z, but if Nzp "
                                     "> 1 then the output is write in txt file Output.txt."),
                      twips.rect(120, 4440, 5415, 1215));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setAutoFillBackground(true);

    Picture1 = new QLabel(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips.rect(5760, -120, 4695, 5775));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop); // natural size, clipped to the box
    updatePicture();
    Picture1->setAccessibleName(QStringLiteral("Schematic of the footing and the depth z"));

    // The six fields in tab order; the labels, frames and the picture take no focus.
    QWidget *const tabOrder[] = {txtqz, txtK, txtq, txtB, txtz, txtNzp};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void frmIO::applyColours()
{
    // Built afresh from the theme's palette each time, so that a theme
    // switched while the program runs is followed both ways.
    const QPalette theme = QApplication::palette(this);
    for (QLineEdit *field : {txtq, txtB, txtz, txtNzp, txtK, txtqz}) {
        QPalette palette = theme;
        if (field->isReadOnly())
            palette.setColor(QPalette::Base, theme.color(MenuColour));
        makeTextBlack(palette, QPalette::Text, QPalette::Base);
        field->setPalette(palette);
    }
    QPalette caption = theme;
    makeTextBlack(caption, QPalette::WindowText, QPalette::Window);
    Frame2->setPalette(caption);
    QPalette note = theme;
    note.setColor(QPalette::Window, theme.color(MenuColour));
    Label5->setPalette(note);
}

void frmIO::updatePicture()
{
    // The screen's pixel ratio, and the fonts' dpi where Qt's scaling is off,
    // so that the schematic keeps its place beside the text.
    // Drawn only when that changed: it is asked again when the window shows.
    const qreal ratio = devicePixelRatioF();
    const qreal scale = ratio * logicalDpiX() / 96.0;
    const QPixmap shown = Picture1->pixmap();
    if (!shown.isNull() && shown.devicePixelRatio() == ratio &&
        shown.size() == Pictures::schematicPixels(scale))
        return;
    Picture1->setPixmap(Pictures::schematic(scale, ratio));
}

void frmIO::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        applyColours();
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
        updatePicture();
        break;
#endif
    default:
        break;
    }
    QMainWindow::changeEvent(event);
}

void frmIO::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Moved to a screen of another pixel ratio: the picture for that ratio.
    if (QWindow *window = windowHandle(); window && !m_watchingScreen) {
        connect(window, &QWindow::screenChanged, this, &frmIO::updatePicture);
        m_watchingScreen = true;
    }
    updatePicture();
}

void frmIO::createActions()
{
    auto makeAction = [this](const char *name, const QString &text, auto command) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    mnuShowFile = makeAction("mnuShowFile", QStringLiteral("&Show File"),
                             [this] { MenuCommands::showFile(this); });
    mnuShowProfile =
        makeAction("mnuShowProfile", QStringLiteral("Show &Profile"), [this] { showProfile(); });
    mnuExit = makeAction("mnuExit", QStringLiteral("&Exit"), [this] { close(); });
    mnuRun = makeAction("mnuRun", QStringLiteral("&Run"),
                        [this] { MenuCommands::run(*this, m_table, this); });
    mnuContents = makeAction("mnuContents", QStringLiteral("&Contents"),
                             [this] { InfoBoxes::showHelp(this); });
    mnuAbout =
        makeAction("mnuAbout", QStringLiteral("&About"), [this] { InfoBoxes::showAbout(this); });
}

void frmIO::createMenus()
{
    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(mnuShowFile);
    mnuFile->addAction(mnuShowProfile);
    mnuFile->addAction(mnuExit);

    menuBar()->addAction(mnuRun);

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addAction(mnuContents);
    mnuHelp->addAction(mnuAbout);
}

QString frmIO::readField(InputField field)
{
    switch (field) {
    case InputField::Nzp:
        return txtNzp->text();
    case InputField::q:
        return txtq->text();
    case InputField::B:
        return txtB->text();
    case InputField::z:
        return txtz->text();
    }
    return {};
}

void frmIO::setField(OutputField field, const QString &text)
{
    (field == OutputField::K ? txtK : txtqz)->setText(text);
}

QString frmIO::ask(const QString &prompt)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(ProgramInfo::Title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (auto *entry = dialog.findChild<QLineEdit *>())
        entry->setMaxLength(HoldsAnything);
    dialog.setTextValue(QString());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void frmIO::inform(const QString &message)
{
    showModalMessage(this, QMessageBox::Information, ProgramInfo::Title, message);
}

QLocale frmIO::regionalSettings() const
{
    // The system's regional settings, unless the window was given others.
    return locale();
}

void frmIO::finished(const DepthTable &table, int rows)
{
    m_lastRun = finishedRunOf(table, rows, txtq->text(), txtB->text(),
                              NumberSymbols::of(regionalSettings()));
    if (m_profile)
        m_profile->showRun(m_lastRun);
}

void frmIO::showProfile()
{
    if (!m_profile) {
        m_profile = new frmProfile(m_lastRun, this);
        m_profile->setSaveFolder(m_saveFolder);
        connect(m_profile, &frmProfile::closing, this, [this](const QByteArray &geometry) {
            m_profileGeometry = geometry;
            m_saveFolder = m_profile->saveFolder();
        });
        // Opened again: where it was left, within the screens there are now.
        if (m_profileGeometry.isEmpty() || !m_profile->restoreGeometry(m_profileGeometry))
            placeProfile();
    }
    m_profile->show();
    m_profile->raise();
    m_profile->activateWindow();
}

void frmIO::placeProfile()
{
    // On this window's screen, in the room there, clear of this window's
    // fields; WindowPlacement says where. The profile is not shown yet, so
    // it is given this window's frame.
    QScreen *here = screen();
    m_profile->setScreen(here);
    m_profile->fitToContents();
    const QRect frame = frameGeometry();
    const QSize decoration = frame.size() - geometry().size();
    WindowPlacement::Room room;
    room.available = here->availableGeometry();
    room.main = frame;
    for (const QLineEdit *field : {txtq, txtB, txtz, txtNzp, txtK, txtqz}) {
        const QRect shown = fieldOnScreen(field);
        if (shown.isEmpty())
            continue;
        room.fields << shown;
        if (field == txtK || field == txtqz)
            room.results << shown;
    }
    room.least = m_profile->minimumSize() + decoration;
    room.gap = Twips(logicalDpiX()).pixels(120);
    const QRect placed = WindowPlacement::place(room);
    m_profile->resize(placed.size() - decoration);
    m_profile->move(placed.topLeft());
}

QRect frmIO::fieldOnScreen(const QLineEdit *field) const
{
    const auto onScreen = [](const QWidget *widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    QRect shown = onScreen(field);
    for (const QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == field)
            shown |= onScreen(label);
    // What a window made smaller than its design leaves of it.
    return shown & frameGeometry();
}
