#include "browse/entrysort.h"

#include "browse/folderlisting.h"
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
  if (a->type != b->type) return a->type < b->type;
  const int primary = descending_ ? ComparePrimary(*b, *a, key_, numeric_, virtualFolder_)
                                  : ComparePrimary(*a, *b, key_, numeric_, virtualFolder_);
  if (primary != 0) return primary < 0;
  if (key_ == SORT_NAME) return false;
  return CompareEntryNames(*a, *b, numeric_, virtualFolder_) < 0;
}
