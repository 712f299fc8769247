#pragma once
#include <functional>
#include <string>
#include <utility>

class SceneObject;

// A named blueprint of an object subtree. The builder receives a fresh root object
// (named after the template) and adds children, components and field values to it;
// numbers it needs are captured by value when the template is made.
class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder)
      : m_name(std::move(name)), m_builder(std::move(builder)) {}

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool valid() const { return static_cast<bool>(m_builder); }
  void build(SceneObject& root) const { m_builder(root); }

 private:
  std::string m_name;
  Builder m_builder;
};
