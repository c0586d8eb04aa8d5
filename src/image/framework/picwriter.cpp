#include "image/framework/picwriter.h"

#include <cstring>
#include <memory>
#include <new>

void pic_cPicWriter::SetPalette(const uint8_t*, int, int) {}
void pic_cPicWriter::WriteLine(int, const uint8_t*) {}
void pic_cPicWriter::Finish() {}

pic_cPicConverter::~pic_cPicConverter() {
  delete next_;
}

void pic_cPicConverter::SetPalette(const uint8_t* palette, int count, int kind) {
  if (next_) next_->SetPalette(palette, count, kind);
}

void pic_cPicConverter::Finish() {
  if (next_) next_->Finish();
}

void pic_cPicConverter::SetNext(pic_cPicWriter* next) {
  next_ = next;
}

cPicWriterChain::~cPicWriterChain() {
  Clear();
}

void cPicWriterChain::Append(pic_cPicConverter* converter) {
  if (!converter) return;
  if (tail_) tail_->SetNext(converter);
  tail_ = converter;
  if (terminal_) converter->SetNext(terminal_);
  if (!head_ || head_ == terminal_) head_ = converter;
}

void cPicWriterChain::SetTerminal(pic_cPicWriter* sink) {
  if (!sink || sink == terminal_) return;
  if (terminal_) {
    // The old terminal may be the head (a chain without converters): the new sink takes its
    // place there, so the head never points at a destroyed sink.
    if (head_ == terminal_) head_ = nullptr;
    if (tail_) tail_->SetNext(nullptr);
    delete terminal_;
  }
  if (tail_) tail_->SetNext(sink);
  terminal_ = sink;
  if (!head_) head_ = sink;
}

void cPicWriterChain::Clear() {
  delete head_;
  head_ = nullptr;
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
  std::memset(blank.get(), format.bits <= 8 ? 0 : 128, bytes);
  for (int i = lastLine < 0 ? 0 : lastLine + 1; i < count; ++i) sink->WriteLine(i, blank.get());
}
