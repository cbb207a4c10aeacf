#include "abacor/mainwindow/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "abacor/engine.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/script/project_file.h"
#include "abacor/widgets/calculator_lines.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/picture_box.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/wait_cursor.h"
#include "abacor/widgets/window_frame.h"
#include "graph_panel.h"
#include "image_canvas.h"
#include "list_display.h"
#include "list_editing.h"
#include "mode_rows.h"
#include "mode_select.h"
#include "project_file_watcher.h"
#include "script_panel.h"

namespace abacor {

namespace {

// The full edition, a result line that takes no typing, and the saved values with the values of
// their terms and the catalogue's dialog texts. The list shows graph mode's functions and the
// scripts' display lines as well.
CalculatorLinesSettings CalculatorSettings() {
    CalculatorLinesSettings settings;
    settings.edition = &FullEdition();
    settings.outputPlace = layout::kOutput;
    settings.listShared = true;
    settings.savedValues.annotation = [](const std::string& text) {
        return Calculate(text, true, true);
    };
    settings.savedValues.editTitle = ToQString(MessageText(MessageId::EnterValueTitle));
    settings.savedValues.editPrompt = ToQString(MessageText(MessageId::EnterValuePrompt));
    return settings;
}

}  // namespace

MainWindow::MainWindow(Options options)
    : m_prompt(std::move(options.prompt)),
      m_gui(options.gui),
      m_outerWidth(layout::kNarrowWidth),
      m_outerHeight(layout::kSmallHeight) {
    if (!m_prompt) m_prompt = DialogPrompt(this);
    SetUpFixedWindow(this,
                     "frmMain",
                     layout::kDesignedClientWidth,
                     layout::kDesignedClientHeight,
                     FrameButtons::MinimizeAndClose,
                     kAccentFull);

    m_modeSelect = new ModeSelect(this);
    eModeSelect = m_modeSelect;
    eModeSelect->setObjectName("eModeSelect");
    PlaceTwips(eModeSelect, layout::kModeSelect);
    eModeSelect->hide();
    Describe(eModeSelect,
             "Mode",
             "The calculators, graph mode, the script projects of the project file and Info");
    abList = SlotList(this, layout::kListBelowInfo);
    m_calculator = new CalculatorLines(this, abList, CalculatorSettings(), m_prompt);
    abInput = m_calculator->abInput;
    abOutput = m_calculator->abOutput;
    abInfo = m_calculator->abInfo;
    // Where the list and the help text overlap, the list is in front.
    abList->raise();
    CreateBottomBar();
    m_graph = new GraphPanel(this, abList, m_prompt);
    if (options.saveDialog) m_graph->ePic2->SetSaveDialog(std::move(options.saveDialog));
    ePic[2] = m_graph->ePic2;
    eLabel[2] = m_graph->eLabel2;
    eZoom = m_graph->eZoom;
    m_display = std::make_unique<ListDisplay>(abList);
    m_session = std::make_unique<ScriptSession>(*m_graph->ePic2, *m_display);
    m_script = new ScriptPanel(this, ePic[0], *m_session);
    connect(m_script, &ScriptPanel::DebugModeChanged, this, &MainWindow::DebugModeChanged);
    m_editing = new ListEditing(
        abList,
        [this](ListEditing::Command command, int line) {
            EditListLine(command == ListEditing::Command::Clear, line);
        },
        this);
    ePic[3] = m_script->ePic3;
    eLabel[3] = m_script->eLabel3;
    eCheck[4] = m_script->eCheck4;
    ePic[4] = m_script->ePic4;
    eLabel[0] = m_script->eLabel0;
    std::copy(m_script->eCheck.begin(), m_script->eCheck.end(), eCheck.begin());
    eText0 = m_script->eText0;
    // The bar is drawn over the help text in the small window; the text ends above it.
    ePic[0]->raise();
    SetTabOrder();
    abInput->setFocus();

    // Start-up, in the order the window has always done it.
    m_projectFilePath = ApplicationFilePath(
        ToStdString(options.programFolder), ToStdString(options.programName), "abk");
    setWindowTitle(ToQString(MessageText(MessageId::WindowTitle)));
    abCopyright->setText(ToQString(Calculate("", true, false)) + "\n" +
                         ToQString(Calculate("COPYRIGHT", false, true)));
    abOutput->setText(ToQString(Calculate("", true, false)));
    FillModeList(ReadProjectList(m_projectFilePath));
    eModeSelect->setCurrentIndex(0);
    eModeSelect->show();
    connect(m_modeSelect, &ModeSelect::Chosen, this, [this](int index) { Choose(index, true); });
    m_modeSelect->SetStepHandler([this](int index) { return Choose(index, false); });
    SwitchMode();

    // The project file is read again whenever it changes, so an edited script shows at once.
    m_watcher = new ProjectFileWatcher(ToQString(m_projectFilePath), this);
    connect(m_watcher, &ProjectFileWatcher::Changed, this, &MainWindow::ProjectFileChanged);

    // First shown centred on the screen.
    CentreOnScreen(this);
}

void MainWindow::FillModeList(std::vector<ProjectEntry> projects) {
    m_projects = projects;
    m_modes = ModeList(std::move(projects));
    const QSignalBlocker quiet(eModeSelect);
    eModeSelect->clear();
    for (const std::string& caption : m_modes.Captions()) eModeSelect->addItem(ToQString(caption));
    m_modeSelect->MarkSeparators();
}

int MainWindow::IndexOfShownEntry() const {
    switch (m_shownEntry.type) {
    case ModeEntry::Type::Nothing: return -1;
    case ModeEntry::Type::Calculator: return static_cast<int>(m_shownEntry.kind);
    case ModeEntry::Type::Info: return m_modes.InfoIndex();
    case ModeEntry::Type::Project: break;
    }
    // The entry the user sees is its caption. Of several entries with that caption the one with
    // the same section is it; a caption whose section was renamed in its line is it too.
    int sameCaption = -1;
    const std::vector<std::string> captions = m_modes.Captions();
    for (int index = ModeList::kFirstProjectIndex; index < m_modes.InfoIndex(); ++index) {
        if (captions[static_cast<std::size_t>(index)] != m_shownCaption) continue;
        if (m_modes.At(index) == m_shownEntry) return index;
        if (sameCaption < 0) sameCaption = index;
    }
    return sameCaption;
}

void MainWindow::ProjectFileChanged() {
    std::vector<ProjectEntry> projects = ReadProjectList(m_projectFilePath);
    if (projects != m_projects) FillModeList(std::move(projects));
    // The calculators and graph mode keep their places, Info is always last, and a project is
    // found again by its caption, also after the file had no such entry for a while.
    const int index = IndexOfShownEntry();
    m_shownIndex = index;
    {
        const QSignalBlocker quiet(eModeSelect);
        eModeSelect->setCurrentIndex(index);
    }
    if (m_shownEntry.type == ModeEntry::Type::Project) ReloadShownProject(index);
    emit ProjectFileReloaded();
}

void MainWindow::ReloadShownProject(int index) {
    const WaitCursor busy;
    const ModeEntry entry = m_modes.At(index);
    std::optional<bool> drawing;
    if (entry.type == ModeEntry::Type::Project) {
        m_shownEntry = entry;
        drawing = m_session->ReloadScript(m_projectFilePath, entry.section);
    }
    if (drawing) {
        eModeSelect->setPlaceholderText({});
        // A save is no choice: the window stays where the user put it.
        ShowMode(*drawing ? ModeKind::GraphicScript : ModeKind::Script, Placement::Keep);
        return;
    }
    // The file has no such script now. The window says why and shows nothing of the old one;
    // the box names the entry, and shows it again once the file has it again.
    const std::string problem = FileReadProblem(m_projectFilePath);
    if (!problem.empty())
        m_session->ShowNotInFile(m_shownEntry.section, MessageId::ProjectFileUnreadable, problem);
    else if (m_projects.empty())
        m_session->ShowNotInFile(m_shownEntry.section, MessageId::NoProjectsSection);
    else if (index < 0 || entry.type != ModeEntry::Type::Project)
        m_session->ShowNotInFile(m_shownEntry.section, MessageId::EntryMissing, m_shownCaption);
    else
        m_session->ShowNotInFile(m_shownEntry.section, MessageId::SectionMissing, entry.section);
    if (index < 0) eModeSelect->setPlaceholderText(ToQString(m_shownCaption));
    m_script->Refresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateBottomBar() {
    // The bottom bar is aligned to the window's bottom edge; it moves with every resize.
    ePic[0] = new QWidget(this);
    ePic[0]->setObjectName("ePic(0)");
    Describe(ePic[0], "Bottom bar");
    const AboutPanel about = MakeAboutPanel(
        ePic[0], "ePic(1)", kAccentFull, layout::kLogoPanel, layout::kLogo, layout::kCopyright);
    ePic[1] = about.panel;
    eLogo = about.logo;
    eLogo->setObjectName("eLogo");
    abCopyright = about.copyright;
}

void MainWindow::SetTabOrder() {
    QWidget* const order[] = {abInput,
                              abOutput,
                              abList,
                              ePic[2],
                              eZoom,
                              eCheck[0],
                              eCheck[1],
                              eCheck[2],
                              eCheck[3],
                              eText0,
                              eModeSelect,
                              eCheck[4]};
    for (std::size_t index = 1; index < std::size(order); ++index)
        setTabOrder(order[index - 1], order[index]);
}

const GraphFunctionSlots& MainWindow::GraphFunctions() const {
    return m_graph->GraphFunctions();
}

float MainWindow::ZoomFactor() const {
    return m_graph->ZoomFactor();
}

QImage MainWindow::CanvasImage() const {
    return m_graph->ePic2->Image().copy();
}

void MainWindow::SetTableSaveDialog(std::function<QString(QWidget* parent)> dialog) {
    m_graph->SetTableSaveDialog(std::move(dialog));
}

SavedValuesList* MainWindow::SavedValues() const {
    return m_calculator->SavedValues();
}

void MainWindow::Recalculate() {
    m_calculator->Recalculate();
}

void MainWindow::SetOuterSize(int widthTwips, int heightTwips) {
    setFixedSize(ClientSizeOfOuter(widthTwips, heightTwips));
    ePic[0]->setGeometry(
        0, height() - Twips(layout::kBottomBarHeight), width(), Twips(layout::kBottomBarHeight));
}

void MainWindow::SwitchMode() {
    Choose(eModeSelect->currentIndex(), true);
}

bool MainWindow::Choose(int index, bool fromOpenList) {
    if (eModeSelect->currentIndex() != index) {
        const QSignalBlocker quiet(eModeSelect);
        eModeSelect->setCurrentIndex(index);
    }
    // The session tells what the entry means. It loads and runs a script, read afresh from the
    // project file at every choice, while the window shows itself busy; a section missing from
    // the file leaves the window as it is.
    const ModeEntry entry = m_modes.At(index);
    std::optional<WaitCursor> busy;
    if (entry.RunsScript()) busy.emplace();
    const std::optional<abacor::ModeKind> kind =
        m_session->SwitchMode(entry, m_projectFilePath, m_gui);
    busy.reset();
    if (!kind) {
        // A separator or an entry that does nothing changes nothing, not even the mode shown:
        // the list shows the mode in effect again.
        const QSignalBlocker quiet(eModeSelect);
        eModeSelect->setCurrentIndex(m_shownIndex);
        return false;
    }
    m_shownIndex = index;
    m_shownEntry = entry;
    m_shownCaption = ToStdString(eModeSelect->itemText(index));
    eModeSelect->setPlaceholderText({});
    ShowMode(*kind);
    // A calculator chosen in the opened list is there to be typed into; a step through the closed
    // list keeps the focus in the list, so that the next step goes on from there.
    if (fromOpenList && RowOf(*kind).calculator) abInput->setFocus(Qt::OtherFocusReason);
    return true;
}

void MainWindow::ShowMode(abacor::ModeKind kind, Placement placement) {
    const ModeRow& row = RowOf(kind);
    const ModeRow& before = RowOf(m_modeKind);
    m_graph->ShowCanvas(false);
    m_outerHeight = row.tall ? layout::kTallHeight : layout::kSmallHeight;
    SetOuterSize(m_outerWidth, m_outerHeight);
    abList->setVisible(row.listShown);
    PlaceTwips(abList, row.listPlace);
    abList->setAccessibleName(row.listName);
    abList->setAccessibleDescription(row.listDescription);
    m_calculator->Show(kind);
    m_editing->SetActive(!row.calculator);
    ePic[1]->setVisible(!row.script);
    m_script->ShowStatus(row.script);
    if (row.script) m_script->Refresh();
    m_graph->ShowZoom(row.graph);
    if (row.graph) {
        m_graph->FillList();
        m_graph->PlotGraphFunctions();
    }
    // Debug mode keeps its state across scripts, but shows only where its box does: a script
    // without a DEBUG line has no box to clear it with, and shows its canvas or its narrow list.
    const bool logShown = row.script && m_session->DebugMode() && m_session->DebugBoxVisible();
    m_script->ShowLog(logShown);

    const bool wide =
        row.width == ModeWidth::Wide || (row.width == ModeWidth::WideWhileLogShown && logShown);
    SetWide(wide);
    // Centred horizontally where the width may have changed, vertically always.
    const bool centre = wide || before.width == ModeWidth::Wide ||
                        (row.width == ModeWidth::WideWhileLogShown && m_session->DebugMode());
    m_modeKind = kind;
    const bool place = placement == Placement::Centre;
    if (place && centre) CentreHorizontally();
    if (row.calculator) Recalculate();
    if (place) CentreOnScreen(this, Qt::Vertical);

    // The canvas shows once the window has its new size; in a drawing script with the debug box
    // ticked the log panel keeps its place. Nothing is painted before control returns to the
    // event loop, so the canvas first appears in the resized window without waiting for it.
    if (row.canvas && !logShown) m_graph->ShowCanvas(true);
}

void MainWindow::SetWide(bool wide) {
    m_outerWidth = wide ? layout::kWideWidth : layout::kNarrowWidth;
    SetOuterSize(m_outerWidth, m_outerHeight);
    eModeSelect->resize(Twips(layout::kModeSelectWidth.For(wide)), eModeSelect->height());
    ePic[1]->resize(Twips(layout::kBarPanelWidth.For(wide)), ePic[1]->height());
    m_script->SetWide(wide);
}

void MainWindow::CentreHorizontally() {
    CentreOnScreen(this, Qt::Horizontal);
}

void MainWindow::DebugModeChanged(bool on) {
    const ModeRow& row = RowOf(m_modeKind);
    m_script->ShowLog(on);
    // A drawing script's window is always wide: the log panel and the canvas take turns in it.
    if (row.width == ModeWidth::Wide) {
        m_graph->ShowCanvas(row.canvas && !on);
        return;
    }
    SetWide(on);
    CentreHorizontally();
}

void MainWindow::EditListLine(bool clear, int line) {
    const ModeRow& row = RowOf(m_modeKind);
    if (row.graph) {
        if (clear)
            m_graph->Clear(line);
        else
            m_graph->Edit(line);
        return;
    }
    if (!row.script) return;
    bool ran = false;
    if (clear) {
        const WaitCursor busy;
        ran = m_session->ClearValue(line);
    } else if (m_session->IsBound(line)) {
        const QString answer = m_prompt(ToQString(MessageText(MessageId::EnterValueTitle)),
                                        ToQString(MessageText(MessageId::EnterValuePrompt)),
                                        ToQString(m_session->EditDefault(line)));
        const WaitCursor busy;
        // The project file may have changed while the dialog was open, also just before it was
        // answered: the value goes to the line if the file as it is now still takes one there,
        // and is reported otherwise.
        m_watcher->SettleNow();
        if (!answer.isEmpty() && !m_session->IsBound(line)) {
            m_session->ReportUnusedValue(line);
            ran = true;
        } else {
            ran = m_session->EditValue(line, ToStdString(answer));
        }
    }
    if (ran) m_script->Refresh();
}

}  // namespace abacor
