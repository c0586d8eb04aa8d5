/*
 * Orders the entries of a folder view: the parent link, then folders, then files, each group by
 * the chosen key with ties by name. cEntryComparator compares entries directly and serves the
 * volumes of a folder without a file-system path; SortEntries builds each entry's keys once, a
 * number for numeric keys and byte strings for name and extension in one shared block, and sorts
 * those. Both treat an unknown key as the name.
 */
#include "browse/entrysort.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "browse/folderlisting.h"
#include "support/namekeys.h"
#include "support/texts.h"

namespace {

template <typename T>
int Compare(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The text after the last dot of a name (a name holds no separator), empty without a dot.
std::u16string_view ExtensionOf(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

int CompareNames(std::u16string_view a, std::u16string_view b, bool numeric) {
  return numeric ? lm::CompareNamesNumeric(a, b) : lm::CollateNoCase(a, b);
}

}  // namespace

// Equal mount points, and every entry outside a virtual folder, fall back to the display name.
int CompareEntryNames(const cDirEntry& a, const cDirEntry& b, bool numeric, bool virtualFolder) {
  if (virtualFolder) {
    // The system's order of the volumes: by mount point.
    if (const int byRoot = lm::ComparePaths(a.fileSystemName, b.fileSystemName, numeric))
      return byRoot;
  }
  return CompareNames(a.displayName, b.displayName, numeric);
}

int ComparePrimary(const cDirEntry& a, const cDirEntry& b, int sortKey, bool numeric,
                   bool virtualFolder) {
  switch (sortKey) {
    case SORT_SIZE:
      return Compare(a.size, b.size);
    case SORT_DATE:
      return Compare(a.lastWrite, b.lastWrite);
    case SORT_WIDTH:
      if (const int r = Compare(a.width, b.width)) return r;
      return Compare(a.height, b.height);
    case SORT_HEIGHT:
      if (const int r = Compare(a.height, b.height)) return r;
      return Compare(a.width, b.width);
    case SORT_BITS:
      return Compare(a.bits, b.bits);
    // Both factors are cast first, so the product wraps modulo 2^32: 70000 x 70000 compares as
    // 605,032,704.
    case SORT_PIXELS:
      // The product as the 32 bits it has always been kept in.
      return Compare(static_cast<uint32_t>(a.width) * static_cast<uint32_t>(a.height),
                     static_cast<uint32_t>(b.width) * static_cast<uint32_t>(b.height));
    case SORT_TYPE:
      return lm::CompareNoCase(ExtensionOf(a.displayName), ExtensionOf(b.displayName));
    case SORT_RANDOM:
      return Compare(a.randomKey, b.randomKey);
    default:
      return CompareEntryNames(a, b, numeric, virtualFolder);
  }
}

cEntryComparator::cEntryComparator(int sortKey, bool descending, bool numeric, bool virtualFolder)
    : key_(sortKey >= SORT_SIZE && sortKey <= SORT_RANDOM ? sortKey : SORT_NAME),
      descending_(descending),
      numeric_(numeric),
      virtualFolder_(virtualFolder) {}

bool cEntryComparator::operator()(const cDirEntry* a, const cDirEntry* b) const {
  // Type order comes first and ignores descending; descending swaps the arguments of the primary
  // comparison only.
  if (a->type != b->type) return a->type < b->type;
  const int primary = descending_ ? ComparePrimary(*b, *a, key_, numeric_, virtualFolder_)
                                  : ComparePrimary(*a, *b, key_, numeric_, virtualFolder_);
  if (primary != 0) return primary < 0;
  // With the name as key, the primary comparison already was the name comparison, so a tie means
  // the entries are equal.
  if (key_ == SORT_NAME) return false;
  return CompareEntryNames(*a, *b, numeric_, virtualFolder_) < 0;
}

namespace {

// An entry with its keys: the type, the key's value as a number where it is one (biased so that
// unsigned order is its order), and the places of its text keys in one shared block.
struct cKeyedEntry {
  cDirEntry* entry;
  EntryType type;
  uint64_t number;
  // Offsets into the key block rather than views: the block may reallocate while keys are
  // appended, and views are cut only after the last append.
  uint32_t primary;
  uint32_t primaryLength;
  uint32_t name;
  uint32_t nameLength;
};

// Flipping the sign bit maps signed order onto unsigned order; in 32 bits -1 becomes 0x7FFFFFFF,
// just below 0 at 0x80000000, and INT32_MIN becomes 0.
uint64_t Biased(int64_t v) {
  return static_cast<uint64_t>(v) ^ (uint64_t{1} << 63);
}

uint32_t Biased(int32_t v) {
  return static_cast<uint32_t>(v) ^ 0x80000000u;
}

// The first argument fills the high 32 bits and decides; the second breaks ties, as ComparePrimary
// does for width and height.
uint64_t Pair(int32_t high, int32_t low) {
  return uint64_t{Biased(high)} << 32 | Biased(low);
}

uint64_t NumberOf(const cDirEntry& e, int sortKey) {
  switch (sortKey) {
    case SORT_SIZE:
      return e.size;
    case SORT_DATE:
      return Biased(e.lastWrite);
    case SORT_WIDTH:
      return Pair(e.width, e.height);
    case SORT_HEIGHT:
      return Pair(e.height, e.width);
    case SORT_BITS:
      return Biased(e.bits);
    case SORT_PIXELS:
      // Wraps like the product in ComparePrimary, so both sort paths agree.
      return static_cast<uint32_t>(e.width) * static_cast<uint32_t>(e.height);
    case SORT_RANDOM:
      return Biased(e.randomKey);
    default:
      return 0;
  }
}

}  // namespace

void SortEntries(std::vector<cDirEntry*>& view, int sortKey, bool descending, bool numeric,
                 bool virtualFolder) {
  // The mount-point order is not in the keys built below, so this path compares entries directly.
  if (virtualFolder) {
    // The few volumes of "Computer", by mount point first.
    std::sort(view.begin(), view.end(),
              cEntryComparator(sortKey, descending, numeric, virtualFolder));
    return;
  }
  if (sortKey < SORT_SIZE || sortKey > SORT_RANDOM) sortKey = SORT_NAME;
  // A key takes about two bytes a character; one block holds them all.
  size_t characters = 0;
  for (const cDirEntry* e : view) characters += e->displayName.size();
  std::string keys;
  // The reserve is only an estimate; growing past it does no harm because keys are found by
  // offset.
  keys.reserve(characters * 2 + view.size() * 8);
  std::vector<cKeyedEntry> keyed;
  keyed.reserve(view.size());
  for (cDirEntry* e : view) {
    cKeyedEntry k{e, e->type, NumberOf(*e, sortKey), 0, 0, 0, 0};
    k.name = static_cast<uint32_t>(keys.size());
    if (numeric)
      lm::AppendNumericNameKey(e->displayName, keys);
    else
      lm::AppendCollationKey(e->displayName, keys);
    k.nameLength = static_cast<uint32_t>(keys.size() - k.name);
    // The primary key is the name key itself unless the key is SORT_TYPE, whose extension key
    // follows the name key in the block.
    k.primary = k.name;
    k.primaryLength = k.nameLength;
    if (sortKey == SORT_TYPE) {
      k.primary = static_cast<uint32_t>(keys.size());
      lm::AppendNoCaseKey(ExtensionOf(e->displayName), keys);
      k.primaryLength = static_cast<uint32_t>(keys.size() - k.primary);
    }
    keyed.push_back(k);
  }
  const std::string_view block = keys;
  const bool textKey = sortKey == SORT_NAME || sortKey == SORT_TYPE;
  std::sort(keyed.begin(), keyed.end(), [&](const cKeyedEntry& a, const cKeyedEntry& b) {
    if (a.type != b.type) return a.type < b.type;
    // Byte order of the keys; Compare reduces compare's result to -1, 0 or 1, so negating it is
    // exact.
    int primary = textKey ? Compare(block.substr(a.primary, a.primaryLength)
                                        .compare(block.substr(b.primary, b.primaryLength)),
                                    0)
                          : Compare(a.number, b.number);
    // Only the primary comparison turns; type order and the name tie-break stay ascending.
    if (descending) primary = -primary;
    if (primary != 0) return primary < 0;
    if (sortKey == SORT_NAME) return false;
    // std::sort is not stable, so entries equal in type and every key end in an unspecified order.
    return block.substr(a.name, a.nameLength) < block.substr(b.name, b.nameLength);
  });
  for (size_t i = 0; i < keyed.size(); ++i) view[i] = keyed[i].entry;
}
