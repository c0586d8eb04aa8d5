#include "image/framework/picwriter.h"

#include <cstring>
#include <memory>
#include <new>

void pic_cPicWriter::SetPalette(const uint8_t*, int, int) {}
void pic_cPicWriter::WriteLine(int, const uint8_t*) {}
void pic_cPicWriter::Finish() {}

void pic_cPicConverter::SetPalette(const uint8_t* palette, int count, int kind) {
  if (next_) next_->SetPalette(palette, count, kind);
}

void pic_cPicConverter::Finish() {
  if (next_) next_->Finish();
}

pic_cPicWriter* pic_cPicConverter::SetNext(std::unique_ptr<pic_cPicWriter> next) {
  next_ = std::move(next);
  return next_.get();
}

cPicWriterChain::~cPicWriterChain() {
  Clear();
}

pic_cPicConverter* cPicWriterChain::Append(std::unique_ptr<pic_cPicConverter> converter) {
  if (!converter) return nullptr;
  pic_cPicConverter* added = converter.get();
  // The new converter goes between the tail (or the holder) and the terminal sink.
  std::unique_ptr<pic_cPicWriter>& slot = tail_ ? tail_->next_ : head_;
  added->SetNext(std::move(slot));
  slot = std::move(converter);
  tail_ = added;
  return added;
}

pic_cPicWriter* cPicWriterChain::SetTerminal(std::unique_ptr<pic_cPicWriter> sink) {
  if (!sink) return terminal_;
  // The old terminal may be the head (a chain without converters): the new sink takes its place
  // there, so the head never points at a destroyed sink.
  std::unique_ptr<pic_cPicWriter>& slot = tail_ ? tail_->next_ : head_;
  terminal_ = sink.get();
  slot = std::move(sink);
  return terminal_;
}

void cPicWriterChain::Clear() {
  head_.reset();
  tail_ = nullptr;
  terminal_ = nullptr;
}

void FillMissingLines(pic_cPicWriter* sink, const cPicFormat& format, int lastLine) {
  if (!sink) return;
  const int length = format.LineLength();
  if (length <= 0) return;
  const size_t bytes = static_cast<size_t>(length) * (format.bits <= 8 ? 1 : 3);
  const int count = format.LineCount();
  if (count <= 0 || lastLine >= count - 1) return;
  std::unique_ptr<uint8_t[]> blank(new (std::nothrow) uint8_t[bytes]);
  if (!blank) return;
  std::memset(blank.get(), format.bits <= 8 ? 0 : kBlankGrey, bytes);
  for (int i = lastLine < 0 ? 0 : lastLine + 1; i < count; ++i) sink->WriteLine(i, blank.get());
}
