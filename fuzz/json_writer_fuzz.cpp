// Fuzzes the state file's JSON writer: any bytes as strings and names, and any singles and
// integers, nested in objects and arrays, give text that parses as JSON (the tests' own
// reader) and reads back each string as its bytes, each byte the character of its code point.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/record/json_writer.h"
#include "support/json_read.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "json writer fuzz: %s\n", what.c_str());
  std::abort();
}

std::u32string AsCodePoints(const std::string& bytes) {
  std::u32string text;
  for (const char c : bytes) text.push_back(static_cast<unsigned char>(c));
  return text;
}

// The UTF-8 of `bytes` taken as code points, as the reader gives member names.
std::string Utf8Of(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      text.push_back(static_cast<char>(b));
    } else {
      text.push_back(static_cast<char>(0xC0 | (b >> 6)));
      text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  JsonWriter json;
  json.BeginObject();
  std::vector<std::pair<std::string, std::string>> strings;  // name, bytes
  std::vector<std::pair<std::string, float>> numbers;
  int member = 0;
  while (in.remaining_bytes() > 0) {
    // Names are made unique: the reader keeps the first of two alike.
    const std::string name = std::to_string(member++) + ":" + in.ConsumeRandomLengthString(16);
    json.Name(name);
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        const std::string bytes = in.ConsumeRandomLengthString(64);
        json.String(bytes);
        strings.emplace_back(name, bytes);
        break;
      }
      case 1: {
        const auto bits = in.ConsumeIntegral<std::uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        json.Number(f);
        numbers.emplace_back(name, f);
        break;
      }
      case 2:
        json.Integer(in.ConsumeIntegral<long long>());
        break;
      default: {  // an array of strings, with an empty object among them
        json.BeginArray();
        for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) json.String(in.ConsumeRandomLengthString(8));
        json.BeginObject();
        json.EndObject();
        json.EndArray();
        break;
      }
    }
  }
  json.EndObject();
  const auto parsed = ParseJson(json.text());
  if (!parsed) Fail("text that is not JSON: " + json.text());
  for (const auto& [name, bytes] : strings) {
    const JsonValue* value = parsed->Member(Utf8Of(name));
    if (value == nullptr || value->kind != JsonValue::String) Fail("a string member lost");
    if (value->string != AsCodePoints(bytes)) Fail("a string that reads back otherwise");
  }
  for (const auto& [name, f] : numbers) {
    const JsonValue* value = parsed->Member(Utf8Of(name));
    if (value == nullptr) Fail("a number member lost");
    if (!std::isfinite(f)) {
      if (value->kind != JsonValue::Null) Fail("a non-finite single that is not null");
      continue;
    }
    if (value->kind != JsonValue::Number) Fail("a number that is no number");
    const float back = std::strtof(value->number.c_str(), nullptr);
    if (std::memcmp(&back, &f, sizeof f) != 0 && !(back == 0 && f == 0)) {
      Fail("a single that reads back otherwise: " + value->number);
    }
  }
  return 0;
}
