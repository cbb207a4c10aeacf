/*
 * Builds and drives the fixed-size main window: CreateControls lays out the controls in twips, the
 * constructor fills captions and the mode list, and SwitchMode reshapes the window for the entry
 * chosen in eModeSelect. The mode list holds three mode entries, a separator at index 3, one item
 * per project-file entry and a closing item, while ProjectSections keeps each entry's section in
 * the same order. A LiveCalculation evaluates the input line according to ModeKind, and a
 * SavedValuesList shares the list box and asks for a recalculation when a value changes.
 * SwitchMode sets ModeKind before it recalculates, so the evaluator sees the new mode.
 */
#include "mainwindow/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>

#include "abacor/engine.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/script/project_file.h"
#include "widgets/controls.h"
#include "widgets/live_calculation.h"
#include "widgets/pictures.h"
#include "widgets/saved_values_list.h"
#include "widgets/twips.h"

namespace abacor {

namespace {

// Outer window sizes of the mode switch, in twips.
constexpr int kSmallHeight = 2520;
constexpr int kTallHeight = 6000;
constexpr int kNarrowWidth = 4845;
constexpr int kWideWidth = 9450;

// Item 3 of eModeSelect; SwitchMode returns on that index, so choosing it leaves the window as it
// was.
const QString kSeparator(201, u'-');

QString Message(int id) {
    return QString::fromStdString(MessageText(id));
}
QString Engine(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

MainWindow::MainWindow(Options options) : m_prompt(std::move(options.prompt)) {
    // An empty prompt function from the options is replaced by the dialog prompt before
    // CreateControls hands m_prompt to the saved values list.
    if (!m_prompt) m_prompt = DialogPrompt(this);
    setObjectName("frmMain");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon(kAccentFull));
    setFont(WindowFont());
    // Only a starting size: SwitchMode replaces it through SetOuterSize before the constructor
    // returns.
    setFixedSize(Twips(9360), Twips(5640));
    // Must come first, since every caption set below writes into controls it creates.
    CreateControls();

    // Start-up, in the order the window has always done it.
    ProjectFilePath = ApplicationFilePath(
        options.programFolder.toStdString(), options.programName.toStdString(), "abk");
    setWindowTitle(Message(100));
    // Two engine texts joined by a line feed; abCopyright shows plain text, so the line feed
    // becomes a line break.
    abCopyright->setText(Engine(Calculate("", true, false)) + "\n" +
                         Engine(Calculate("COPYRIGHT", false, true)));
    abOutput->setText(Engine(Calculate("", true, false)));
    eModeSelect->addItems({Message(110), Message(111), Message(112), kSeparator});
    eCheck[4]->setText(Message(120));
    eLabel[0]->setText(Message(121));
    for (int index = 0; index < 4; ++index) eCheck[index]->setText(Message(122 + index));
    // Project entries go after the separator, at indices 4 and up, so item 4 + i matches
    // ProjectSections[i]; the closing item is added after them.
    FillModeList();
    eModeSelect->addItem(Message(113));
    eModeSelect->setCurrentIndex(0);
    eModeSelect->show();
    // Connected only once the list is full, so the index changes made while filling it do not run
    // SwitchMode; the explicit call below lays out the starting mode once.
    connect(eModeSelect, &QComboBox::currentIndexChanged, this, &MainWindow::SwitchMode);
    SwitchMode();

    // First shown centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    eModeSelect = new QComboBox(this);
    eModeSelect->setObjectName("eModeSelect");
    // Hidden until the constructor has filled its items and shows it.
    PlaceTwips(eModeSelect, 120, 120, 4500, 315);
    eModeSelect->hide();

    abInput = LineAt(this, "abInput", 120, 480, 4500, 285);
    abOutput = ResultLine(this, true, 120, 795, 4500, 285);
    abInfo = HelpLabel(this, 120, 1080, 4500, 735);
    abList = SlotList(this, 120, 1680, 4500, 3195);

    // The bottom bar is aligned to the window's bottom edge; it moves with every resize.
    ePic[0] = new QWidget(this);
    ePic[0]->setObjectName("ePic(0)");
    ePic[1] = WhitePanel(ePic[0]);
    ePic[1]->setObjectName("ePic(1)");
    PlaceTwips(ePic[1], 120, 0, 4500, 495);
    eLogo = LogoBox(ePic[1], kAccentFull, 1560, 495);
    eLogo->setObjectName("eLogo");
    PlaceTwips(eLogo, 0, 0, 1560, 495);
    abCopyright = new QLabel(ePic[1]);
    abCopyright->setObjectName("abCopyright");
    PlaceTwips(abCopyright, 1680, 30, 2535, 435);
    abCopyright->setTextFormat(Qt::PlainText);

    ePic[3] = WhitePanel(ePic[0]);
    ePic[3]->setObjectName("ePic(3)");
    // ePic(1) and ePic(3) share one place on the bar; SwitchMode shows ePic(3) for the script
    // kinds and ePic(1) otherwise.
    PlaceTwips(ePic[3], 120, 0, 4500, 495);
    ePic[3]->hide();
    eLabel[3] = new QLabel(ePic[3]);
    eLabel[3]->setObjectName("eLabel(3)");
    PlaceTwips(eLabel[3], 480, 0, 3975, 495);
    eLabel[3]->setTextFormat(Qt::PlainText);
    eCheck[4] = new QCheckBox(ePic[3]);
    eCheck[4]->setObjectName("eCheck(4)");
    PlaceTwips(eCheck[4], 3240, 195, 1215, 255);

    ePic[2] = WhitePanel(this);
    ePic[2]->setObjectName("ePic(2)");
    // ePic(2) and ePic(4) lie right of the narrow window's edge, so they can be seen only at the
    // wide width.
    PlaceTwips(ePic[2], 4725, 450, 4545, 4545);
    ePic[2]->hide();
    eLabel[2] = new QLabel("1 x", ePic[2]);
    eLabel[2]->setObjectName("eLabel(2)");
    PlaceTwips(eLabel[2], 3120, 480, 1215, 255);
    eLabel[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eLabel[2]->hide();

    eZoom = new QComboBox(this);
    eZoom->setObjectName("eZoom");
    eZoom->setEditable(true);
    // The items run from the largest zoom to the smallest, with "1" chosen.
    eZoom->addItems({"20", "10", "4", "2", "1", "1/2", "1/4", "1/10"});
    eZoom->setCurrentText("1");
    PlaceTwips(eZoom, 7920, 600, 1215, 315);
    eZoom->hide();

    ePic[4] = new QWidget(this);
    ePic[4]->setObjectName("ePic(4)");
    PlaceTwips(ePic[4], 4725, 450, 4545, 4545);
    ePic[4]->hide();
    eLabel[0] = new QLabel(ePic[4]);
    eLabel[0]->setObjectName("eLabel(0)");
    // Starts 15 twips outside the panel on the left and top and is 4815 wide, so its box frame
    // runs past the panel's edges.
    PlaceTwips(eLabel[0], -15, -15, 4815, 255);
    eLabel[0]->setAlignment(Qt::AlignCenter);
    eLabel[0]->setFrameShape(QFrame::Box);
    eLabel[0]->setAutoFillBackground(true);
    eLabel[0]->setBackgroundRole(QPalette::Highlight);
    eLabel[0]->setForegroundRole(QPalette::HighlightedText);
    // Four check boxes in one row, 1080 twips apart.
    const int checkLefts[] = {60, 1140, 2220, 3300};
    for (int index = 0; index < 4; ++index) {
        eCheck[index] = new QCheckBox(ePic[4]);
        eCheck[index]->setObjectName(QString("eCheck(%1)").arg(index));
        PlaceTwips(eCheck[index], checkLefts[index], 270, 1095, 255);
    }
    eCheck[0]->setChecked(true);
    eCheck[3]->setChecked(true);
    eText0 = new QPlainTextEdit(ePic[4]);
    eText0->setObjectName("eText(0)");
    PlaceTwips(eText0, -30, 540, 4515, 3960);
    eText0->setReadOnly(true);
    eText0->setFont(ListFont());
    eText0->setLineWrapMode(QPlainTextEdit::NoWrap);
    eText0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eText0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // eLabel(1) gets no control; code that uses it must check for null.
    eLabel[1] = nullptr;

    // The bar is drawn over the help text in the small window; the text ends above it.
    ePic[0]->raise();

    // Calculator lines first, then the graph and log controls, with the mode list and the script
    // check box last.
    setTabOrder(abInput, abOutput);
    setTabOrder(abOutput, abList);
    setTabOrder(abList, eZoom);
    setTabOrder(eZoom, eCheck[0]);
    setTabOrder(eCheck[0], eCheck[1]);
    setTabOrder(eCheck[1], eCheck[2]);
    setTabOrder(eCheck[2], eCheck[3]);
    setTabOrder(eCheck[3], eText0);
    setTabOrder(eText0, eModeSelect);
    setTabOrder(eModeSelect, eCheck[4]);
    abInput->setFocus();

    m_live = new LiveCalculation(
        abInput,
        [this](const std::string& term) -> std::optional<std::string> {
            // Reads ModeKind at each call; outside both calculator modes it returns no value.
            if (ModeKind == SimpleCalculator) return Calculate(term, false, true);
            // All 32 slots are reachable, var(31) included.
            if (ModeKind == AdvancedCalculator)
                return Evaluate(
                    term, false, false, m_savedValues->Values(), SavedValuesList::kSlots);
            return std::nullopt;
        },
        [this](const QString& result) { abOutput->setText(result); },
        this);

    SavedValuesSettings settings;
    settings.editTitle = Message(210);
    settings.editPrompt = Message(211);
    // The last callback makes a change to a saved value recalculate the input line.
    m_savedValues = new SavedValuesList(
        abList, abInput, abOutput, settings, m_prompt, [this] { Recalculate(); }, this);
}

void MainWindow::FillModeList() {
    // Cleared first so that ProjectSections never mixes entries from an earlier read with new
    // ones.
    ProjectSections.clear();
    for (const ProjectEntry& entry : ReadProjectList(ProjectFilePath)) {
        eModeSelect->addItem(QString::fromStdString(entry.caption));
        ProjectSections.push_back(entry.section);
    }
    // With no entries ProjectCount is 0, and the closing item follows the separator directly.
    ProjectCount = static_cast<int>(ProjectSections.size());
}

void MainWindow::Recalculate() {
    m_live->Recalculate();
}

void MainWindow::SetOuterSize(int widthTwips, int heightTwips) {
    // Sizes come in as outer sizes in twips; ClientSizeOfOuter turns them into the client size the
    // fixed size needs.
    setFixedSize(ClientSizeOfOuter(widthTwips, heightTwips));
    // ePic(0) sits at absolute coordinates, so after each resize it is moved to the new bottom:
    // 615 twips tall and as wide as the window.
    ePic[0]->setGeometry(0, height() - Twips(615), width(), Twips(615));
}

void MainWindow::SetInfo(const std::string& text) {
    abInfo->setText(DisplayText(text));
}

void MainWindow::SwitchMode() {
    const int index = eModeSelect->currentIndex();
    // The separator under "Graph mode" changes nothing, not even the mode shown.
    if (index < 0 || index == 3) return;
    // Project entries and the info screen come with the script subsystem.
    if (index >= 4) return;
    const int kind = index;

    ePic[2]->hide();
    // Only the simple calculator takes the short height; the width is still the previous mode's
    // here and is set below, so going from graph mode to simple the window is first 9450 by 2520
    // twips, then 4845 by 2520.
    m_outerHeight = kind == SimpleCalculator ? kSmallHeight : kTallHeight;
    SetOuterSize(m_outerWidth, m_outerHeight);
    abList->setVisible(kind != SimpleCalculator);
    if (kind == SimpleCalculator)
        SetInfo(Calculate("BASIC", false, true) + "\r" + Calculate("ADVANCED", false, true));

    const bool calculator = kind == SimpleCalculator || kind == AdvancedCalculator;
    abInput->setVisible(calculator);
    abOutput->setVisible(calculator);
    abInfo->setVisible(calculator);
    const bool script = kind == Script || kind == GraphicScript;
    ePic[1]->setVisible(!script);
    ePic[3]->setVisible(script);

    m_savedValues->SetActive(kind == AdvancedCalculator);
    if (kind == AdvancedCalculator) {
        // In the advanced calculator the list sits below the help text; in every other kind it
        // starts at 480 twips, where the input line would be, and is 4515 tall.
        PlaceTwips(abList, 120, 1680, 4500, 3195);
        SetInfo(Calculate("basic", false, false) + "\r\n" + Calculate("advanced", false, false) +
                "\r\n" + Calculate("professional", false, false));
        // Comes after SetActive has turned the list on for this kind.
        m_savedValues->Refill();
    } else {
        PlaceTwips(abList, 120, 480, 4500, 4515);
    }
    eZoom->setVisible(kind == GraphMode);
    eLabel[2]->setVisible(kind == GraphMode);
    if (script) abList->clear();

    const bool wide = kind == GraphMode || kind == GraphicScript;
    m_outerWidth = wide ? kWideWidth : kNarrowWidth;
    SetOuterSize(m_outerWidth, m_outerHeight);
    eModeSelect->resize(Twips(wide ? 9150 : 4500), eModeSelect->height());
    ePic[1]->resize(Twips(wide ? 9150 : 4500), ePic[1]->height());
    ePic[3]->resize(Twips(wide ? 9150 : 4500), ePic[3]->height());
    eCheck[4]->move(Twips(wide ? 526 : 216), eCheck[4]->y());

    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Centring uses the frame size so that borders and title bar count; expandedTo keeps it no
    // smaller than the client size.
    const QSize outer = frameGeometry().size().expandedTo(size());
    // ModeKind still holds the previous kind here, so the window is recentred horizontally only
    // when the old or the new mode is wide; between the two narrow calculators its left edge
    // stays.
    int left = x();
    if (wide || ModeKind == GraphMode || ModeKind == GraphicScript)
        left = area.left() + (area.width() - outer.width()) / 2;
    // Set before Recalculate, whose evaluator reads ModeKind.
    ModeKind = kind;
    if (calculator) Recalculate();
    // The vertical position is recentred on every switch, since the height may have changed.
    move(left, area.top() + (area.height() - outer.height()) / 2);
}

}  // namespace abacor
