#pragma once
// The engine's tuning values: sizes and distances that decide how much the passes remember, how
// far they look and what they keep from call to call. None of them changes a result; each only
// moves work from one place to another, so each is chosen where the two costs meet, and the
// reason is given with it. (The bounds that do end a call, on the substitutions of `var`, stay
// with their rule in functions.cpp.) A change here is measured with `make bench` and
// `make instructions`, and `make slow-inputs` must stay clean.

#include <cstddef>

namespace abacor::detail {

// ---- The term's text and its changed parts (gap_text.h, change_log.h) ----

// A new gap leaves this much room at least, besides as much again as the text: most
// replacements write a value a few characters longer than what they take away, and a gap of a
// cache line's worth takes a round's worth of them without growing the buffer.
inline constexpr std::size_t kLeastGap = 64;

// A replacement this far from the gap that served the one before takes the other gap: closer
// than that, moving the nearer gap costs less than a cache miss on the other; further, two
// places changed in turn would move one gap to and fro over the whole distance every round.
inline constexpr std::size_t kFarReplacement = 1024;

// Changed parts closer than this are one: every pass widens a part over the operands around it
// anyway, so two parts this close would be looked at almost whole twice.
inline constexpr std::size_t kPartsApart = 64;

// ---- Runs of operand characters and stretches without a "(" (text_memory.h) ----

// A run is read in line up to this many characters: most operands are a number of a few digits.
inline constexpr std::size_t kShortRun = 4;

// Runs and stretches at least this long are remembered: below it reading them again costs less
// than keeping them up to date at every replacement.
inline constexpr std::size_t kLongRun = 64;

// ---- The parenthesis pass (parenthesis_pass.cpp) ----

// A group of digits at least this long, in the editions that write a group's value as it
// stands, is taken as it stands without being read: shorter ones cost less to read than to test.
inline constexpr std::size_t kLongDigitGroup = 64;

// A long term's windows are given back after the call: a memory of more windows than this is
// not kept for the next call, which is most likely a short term.
inline constexpr std::size_t kKeptWindows = 4096;

// ---- The relational pass (relational_pass.cpp) ----

// Terms from this length on are looked at only around their changes; a shorter one is passed
// over whole, which costs less than cutting out the parts.
inline constexpr std::size_t kRelationalWindowsFrom = 512;

// An operand longer than twice this, with no comparison in it, is passed over at this distance
// from its end: its digits in the middle can be no comparison's neighbourhood.
inline constexpr std::size_t kLongOperand = 64;

// ---- The token rounds (token_list.h, token_rounds.cpp) ----

// A term of up to this many characters, so a list of at most as many tokens, is looked at whole
// by every level each round: the search by the slot masks (one bit a slot in 64 bits) costs a
// few instructions a token, and keeping track of the changes more.
inline constexpr std::size_t kSmallList = 64;

// The longest term whose comparisons and logical words the token rounds take on. Their
// relational pass goes through the whole list every round; on a term this short that costs
// less than the text's bookkeeping, and a longer one is left to the text, which looks only
// where the term changed.
inline constexpr std::size_t kRelationalUpTo = 64;

// The longest number text a token holds: the engine writes at most 22 characters
// ("-1.23456789012345E-300"), and a typed number longer than this is left to the text.
inline constexpr std::size_t kLongestNumberText = 32;

// Searches for a mark over fewer slots than these look at each slot, and up to the second one
// go through memchr; longer ones go by the 64-bit masks of the marks.
inline constexpr std::size_t kSlotBySlot = 16;
inline constexpr std::size_t kMarksByMemchr = 64;

// The token rounds write the values they compute into blocks of this size; a block holds
// a hundred values and more.
inline constexpr std::size_t kTextBlock = 4096;

// After a long term, the slots and blocks of written texts beyond these are given back before
// a short one: a plot's calls then keep what they use, and one long term does not hold its
// memory for the life of the thread.
inline constexpr std::size_t kKeptSlots = 65536;
inline constexpr std::size_t kKeptTextBlocks = 16;

// ---- Room kept from call to call (evaluate.cpp, text.h) ----

// A text buffer larger than this is given back when its pass is done with it, and a long
// prepared term's room when a term no longer than kLongTerm comes.
inline constexpr std::size_t kKeptText = 65536;
inline constexpr std::size_t kLongTerm = 32768;

}  // namespace abacor::detail
