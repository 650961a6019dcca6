// host/core/FactoryInterface.h: the factory a plug-in library registers.
//
// A plug-in library defines one static factory object per plug-in class and
// hands its address to PluginLister::registerPlugin when the library is
// loaded. The factory stays alive, registered, for as long as the library
// stays loaded (the host never unloads one). Its only virtual operation
// creates a new plug-in object, owned by the caller. The destructor is not
// virtual and is protected: nobody deletes a factory through this interface.
#ifndef ORLENTA_HOST_CORE_FACTORYINTERFACE_H
#define ORLENTA_HOST_CORE_FACTORYINTERFACE_H

namespace orl {

class Plugin;
class PluginContext;

class FactoryInterface {
 public:
  // A new plug-in object built from context (which may be null); owned by
  // the caller, who deletes it through Plugin's virtual destructor.
  virtual Plugin* createPluginObject(PluginContext* context) = 0;

 protected:
  ~FactoryInterface() = default;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_FACTORYINTERFACE_H
