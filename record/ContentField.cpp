/*
 * Carries a file name and a field path through the content loaders, so that a value deep in the
 * JSON can be refused with its exact place. Paths grow by returning new objects, and fail turns
 * the current one into a ContentError.
 */
#include "record/ContentField.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "record/GameContent.h"

using nlohmann::json;

ContentField ContentField::operator/(const std::string& field) const {
  // The file name is held by reference, so the string given to the first ContentField must outlive
  // every path built from it. At the root the path is empty, and the first field gets no leading
  // dot.
  return {m_file, m_path.empty() ? field : m_path + "." + field};
}

ContentField ContentField::at(size_t index) const {
  return {m_file, fmt::format("{}[{}]", m_path, index)};
}

void ContentField::fail(const std::string& what) const {
  throw ContentError(fmt::format("{}: field \"{}\" {}", m_file, m_path, what));
}

const json* ContentField::member(const json& obj, const char* name) {
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

int ContentField::readInt(const json& obj, const char* name, int def, int lo, int hi) const {
  const json* v = member(obj, name);
  if (!v) return def;
  if (!v->is_number_integer()) (*this / name).fail("must be a whole number");
  if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi)) {
    (*this / name).fail(fmt::format("is {}, expected {} to {}", v->get<uint64_t>(), lo, hi));
  }
  const int64_t i = v->get<int64_t>();
  if (i < lo || i > hi) (*this / name).fail(fmt::format("is {}, expected {} to {}", i, lo, hi));
  return static_cast<int>(i);
}

std::string ContentField::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be opened");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
