#pragma once
// Loads the input-capture library beside the program with dlopen and calls its entry points, each only when the
// library has it. A missing library or entry point makes the calls do nothing; Problem says what is missing.

#include "platform/Messages.h"
#include "platform/gui/HookAbi.h"

#include <QString>

namespace zq::platform {

class HookLibrary {
public:
    // Loads path (by default KBHook.so in the program folder).
    explicit HookLibrary(const QString& path = QString());
    // Removes what is installed and unloads the library.
    ~HookLibrary();
    HookLibrary(const HookLibrary&) = delete;
    HookLibrary& operator=(const HookLibrary&) = delete;

    // Whether the library and all seven entry points were found.
    bool Complete() const { return problem_.isEmpty(); }
    // What is missing, for the user: the library with the loader's reason, or the entry points not found.
    const QString& Problem() const { return problem_; }

    void InstallHook(WindowHandle window) const;
    void InstallMouseHook(WindowHandle window) const;
    void HookDialog(WindowHandle window) const;
    void EnableHook(bool enabled) const;
    void EnableMouseHook(bool enabled) const;
    void RemoveHook();
    void RemoveMouseHook();
    // RemoveHook and RemoveMouseHook, then the library is unloaded and every entry point forgotten.
    void Unload();

private:
    void* handle_ = nullptr;
    hook::InstallEntry installHook_ = nullptr;
    hook::InstallEntry installMouseHook_ = nullptr;
    hook::InstallEntry hookDialog_ = nullptr;
    hook::EnableEntry enableHook_ = nullptr;
    hook::EnableEntry enableMouseHook_ = nullptr;
    hook::RemoveEntry removeHook_ = nullptr;
    hook::RemoveEntry removeMouseHook_ = nullptr;
    QString problem_;
};

} // namespace zq::platform
