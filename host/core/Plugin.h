// host/core/Plugin.h: the base of every plug-in the host loads.
//
// A plug-in tells the host who it is through the virtual operations below.
// The host reaches them through the virtual table, so they are declared in
// the table's fixed order, and the bases derived from Plugin (Glyph) append
// theirs after them. A concrete plug-in supplies the texts; the numbers
// parsed from its release texts and its language are the host's own
// (bodies in host/core/Plugin.cpp). Every text is returned by value.
// Plug-in objects belong to whoever created them and are deleted through the
// virtual destructor.
#ifndef ORLENTA_HOST_CORE_PLUGIN_H
#define ORLENTA_HOST_CORE_PLUGIN_H

#include <string>

namespace orl {

class Plugin {
 public:
  Plugin() = default;
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  virtual ~Plugin();

  // Resource path of the icon the host shows for the plug-in.
  virtual std::string icon() const;
  // Which kind of plug-in this is, e.g. "Node shape".
  virtual std::string category() const = 0;
  // The unique name the registry knows the plug-in by.
  virtual std::string name() const = 0;
  // A sub-division of the category, or the empty text.
  virtual std::string group() const = 0;
  virtual std::string author() const = 0;
  virtual std::string date() const = 0;
  // A short description.
  virtual std::string info() const = 0;
  // The plug-in's own release, "major.minor[.more]".
  virtual std::string release() const = 0;
  // The host release the plug-in was built for, "major.minor.patch".
  virtual std::string orlentaRelease() const = 0;
  // The leading number of release(); 0 when it starts with no digit.
  virtual int major() const;
  // The number after the first '.' of release(); 0 when there is none.
  virtual int minor() const;
  // The same two numbers of orlentaRelease().
  virtual int orlentaMajor() const;
  virtual int orlentaMinor() const;
  // A number the host may use to tell plug-ins of one category apart; 0 here.
  virtual int id() const;
  // "C++" for every plug-in built against these declarations.
  virtual std::string programmingLanguage() const;
};

// The release-number parsing that major() and minor() use, for any text.
int releaseMajor(const std::string& release);
int releaseMinor(const std::string& release);

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PLUGIN_H
