#include "abacor/script/mode_list.h"

#include <array>
#include <optional>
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

namespace {

// The entries in front of the projects, in their order: the calculator kinds, then a separator
// (an entry without a kind).
struct FixedEntry {
    std::optional<MessageId> caption;  // none: a separator
    ModeKind kind = ModeKind::SimpleCalculator;
};
constexpr std::array<FixedEntry, ModeList::kFirstProjectIndex> kFixedEntries = {{
    {MessageId::SimpleCalculator, ModeKind::SimpleCalculator},
    {MessageId::AdvancedCalculator, ModeKind::AdvancedCalculator},
    {MessageId::GraphMode, ModeKind::GraphMode},
    {std::nullopt},
}};

}  // namespace

std::vector<std::string> ModeList::Captions() const {
    std::vector<std::string> captions;
    captions.reserve(kFixedEntries.size() + m_captions.size() + 1);
    for (const FixedEntry& entry : kFixedEntries)
        captions.push_back(entry.caption ? MessageText(*entry.caption) : SeparatorText());
    captions.insert(captions.end(), m_captions.begin(), m_captions.end());
    captions.push_back(MessageText(MessageId::Info));
    return captions;
}

ModeEntry ModeList::At(int index) const {
    if (index >= 0 && index < kFirstProjectIndex) {
        const FixedEntry& entry = kFixedEntries[static_cast<std::size_t>(index)];
        if (!entry.caption) return {};
        return {ModeEntry::Type::Calculator, entry.kind, {}};
    }
    if (index == InfoIndex()) return {ModeEntry::Type::Info, ModeKind::Script, {}};
    if (index < kFirstProjectIndex || index > InfoIndex()) return {};
    const std::string& section = m_sections[static_cast<std::size_t>(index - kFirstProjectIndex)];
    // A separator has no section, and "-" is how a project file marks an entry without one.
    if (section.empty() || section == "-") return {};
    return {ModeEntry::Type::Project, ModeKind::Script, section};
}

}  // namespace abacor
