#include "abacor/script/mode_list.h"

#include <utility>

#include "abacor/script/message_catalogue.h"

namespace abacor {

ModeList::ModeList(std::vector<ProjectEntry> projects) {
    m_captions.reserve(projects.size());
    m_sections.reserve(projects.size());
    for (ProjectEntry& entry : projects) {
        m_captions.push_back(std::move(entry.caption));
        m_sections.push_back(std::move(entry.section));
    }
}

std::vector<std::string> ModeList::Captions() const {
    std::vector<std::string> captions = {MessageText(MessageId::SimpleCalculator),
                                         MessageText(MessageId::AdvancedCalculator),
                                         MessageText(MessageId::GraphMode),
                                         SeparatorText()};
    captions.insert(captions.end(), m_captions.begin(), m_captions.end());
    captions.push_back(MessageText(MessageId::Info));
    return captions;
}

ModeEntry ModeList::At(int index) const {
    switch (index) {
    case 0: return {ModeEntry::Type::Calculator, ModeKind::SimpleCalculator, {}};
    case 1: return {ModeEntry::Type::Calculator, ModeKind::AdvancedCalculator, {}};
    case 2: return {ModeEntry::Type::Calculator, ModeKind::GraphMode, {}};
    default: break;
    }
    if (index == InfoIndex()) return {ModeEntry::Type::Info, ModeKind::Script, {}};
    if (index < kFirstProjectIndex || index > InfoIndex()) return {};
    const std::string& section = m_sections[static_cast<std::size_t>(index - kFirstProjectIndex)];
    // A separator has no section, and "-" is how a project file marks an entry without one.
    if (section.empty() || section == "-") return {};
    return {ModeEntry::Type::Project, ModeKind::Script, section};
}

}  // namespace abacor
