/*
 * Gives controls a name of our choosing for screen readers while the system keeps answering
 * everything else. Each public function subclasses a control; when WM_GETOBJECT asks for its
 * client area, the subclass procedure has accessibleObject wrap the system's standard object in a
 * NamedAccessible and returns that. The wrapper replaces only the control's own name and forwards
 * the other accessibility calls. If the wrapper cannot be delivered, the message goes on to
 * DefSubclassProc as if the control had no subclass.
 */
#include "shell/platform/accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <utility>

#include "shell/platform/system_library.h"

namespace {
// Windows tells subclasses apart by procedure and ID together, so a control can carry both kinds;
// the one installed last then sees the request first.
constexpr UINT_PTR NameSubclassId = 1;
constexpr UINT_PTR DescriptionSubclassId = 2;

// Everything as the standard object answers it, except the control's own
// name. A thin wrapper of the system's object: no state of its own.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to inner without adding one; the destructor releases it.
  NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // These three must lead to the wrapper itself: handing out the inner object for any of them
    // would bring back the system's name.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      // The caller receives a reference of its own and releases it later.
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(iid, out);  // IEnumVARIANT, IOleWindow: the system's
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object, with its references_, may be gone by the
    // time of the return.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return inner_->GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    return inner_->GetTypeInfo(i, l, t);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
    return inner_->GetIDsOfNames(r, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                   EXCEPINFO* e, UINT* a) override {
    return inner_->Invoke(d, r, l, f, p, v, e, a);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    // Only the control itself (CHILDID_SELF) gets the name; the parts inside it, such as the items
    // of a list, keep the names the system gives them.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return inner_->get_accName(child, name);
    // Only the user-interface thread asks (the objects live in its apartment).
    static const auto allocate =
        systemFunction<decltype(&SysAllocStringLen)>(loadSystemLibrary(L"oleaut32.dll"), "SysAllocStringLen");
    *name = allocate != nullptr ? allocate(name_.data(), static_cast<UINT>(name_.size())) : nullptr;
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return inner_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return inner_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** p) override {
    return inner_->get_accChild(c, p);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override { return inner_->get_accValue(c, v); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override {
    return inner_->get_accDescription(c, d);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override { return inner_->get_accRole(c, r); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override {
    return inner_->get_accState(c, s);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override { return inner_->get_accHelp(c, h); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return inner_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
    return inner_->get_accKeyboardShortcut(c, k);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* c) override { return inner_->get_accFocus(c); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* c) override { return inner_->get_accSelection(c); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
    return inner_->get_accDefaultAction(c, a);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return inner_->accSelect(f, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return inner_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override {
    return inner_->accNavigate(d, s, e);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override {
    return inner_->accHitTest(x, y, c);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return inner_->accDoDefaultAction(c); }
  // Setting a name goes to the system's object and leaves name_ alone, so get_accName keeps
  // answering with the name given at construction.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return inner_->put_accName(c, n); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return inner_->put_accValue(c, v); }

 private:
  // Private, so that the object can be destroyed only through Release and never sits on the stack.
  ~NamedAccessible() { inner_->Release(); }
  IAccessible* inner_;
  const std::wstring name_;
  // Starts at 1, the reference of whoever created the object; accessibleObject gives that one up
  // once the result is made.
  LONG references_ = 1;
};

// The named object for the control's client area; DefSubclassProc's answer
// for everything else (and when the system's object cannot be made).
LRESULT accessibleObject(HWND control, WPARAM wParam, std::wstring name) {
  // Both functions are looked up at run time, once, and kept for later requests. If either is
  // absent the answer is 0, and the callers fall back to the system's own handling.
  static const HMODULE library = loadSystemLibrary(L"oleacc.dll");
  static const auto createStandard =
      systemFunction<decltype(&CreateStdAccessibleObject)>(library, "CreateStdAccessibleObject");
  static const auto resultFromObject =
      systemFunction<decltype(&LresultFromObject)>(library, "LresultFromObject");
  IAccessible* standard = nullptr;
  if (createStandard == nullptr || resultFromObject == nullptr ||
      FAILED(createStandard(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return 0;
  }
  auto* named = new NamedAccessible(standard, std::move(name));
  const LRESULT result = resultFromObject(IID_IAccessible, wParam, named);
  // If making the result failed, this is the last reference, and it frees the wrapper together
  // with the standard object.
  named->Release();  // the result holds its own reference
  return result;
}

bool asksForClient(UINT message, LPARAM lParam) {
  // Compares the low 32 bits only: OBJID_CLIENT is 0xFFFFFFFC, or -4, and in a 64-bit lParam it
  // can arrive with the upper half all zeros or all ones. Both become -4 here.
  return message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT);
}

LRESULT CALLBACK namedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR name) {
  if (asksForClient(message, lParam)) {
    const LRESULT result = accessibleObject(control, wParam, reinterpret_cast<const wchar_t*>(name));
    // Success is a positive value; 0 means no object was made, and an error code from
    // LresultFromObject is negative.
    if (result > 0) return result;
  }
  // WM_NCDESTROY is the last message a window gets, so the subclass is taken off here; the message
  // must still be passed on to the procedures below.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, namedControlProc, NameSubclassId);
  return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT CALLBACK describedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR describe) {
  if (asksForClient(message, lParam)) {
    const LRESULT result =
        accessibleObject(control, wParam, reinterpret_cast<DescribeControl>(describe)(control));
    if (result > 0) return result;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, describedControlProc, DescriptionSubclassId);
  return DefSubclassProc(control, message, wParam, lParam);
}
}  // namespace

void describeForScreenReaders(HWND control, DescribeControl describe) {
  SetWindowSubclass(control, describedControlProc, DescriptionSubclassId,
                    reinterpret_cast<DWORD_PTR>(describe));
}

// Only the pointer is kept, and the text is read at each request: it must not be null and must
// live as long as the control, as a string literal does. Calling again for the same control
// replaces the name. The call must come from the thread that owns the control, since
// SetWindowSubclass does not work across threads.
void nameForScreenReaders(HWND control, const wchar_t* name) {
  SetWindowSubclass(control, namedControlProc, NameSubclassId, reinterpret_cast<DWORD_PTR>(name));
}
