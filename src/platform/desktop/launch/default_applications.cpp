/*
 * Opens files and desktop entries through GIO's default applications and maps each outcome to a
 * launch_result code. The helpers give a path's URI and content type, and whether that type is
 * text or media. OpenWithDefault, RunDesktopAction and LaunchDesktopEntry each build a fresh
 * launch context without DESKTOP_STARTUP_ID. Where GIO reports a GError, ResultForLaunchError
 * turns it into the result.
 */
#include "platform/desktop/launch/default_applications.h"

#include "platform/host/launch_request.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string_view>

namespace platform::launch {

namespace {

template <typename T>
struct GObjectDeleter {
    void operator()(T* object) const
    {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectDeleter<T>>;

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
using GString = std::unique_ptr<char, GFreeDeleter>;

// Takes ownership of the error and frees it. Not-found and permission-denied errors map to their
// own codes; any other error reads as an incomplete association.
int ResultForLaunchError(GError* error)
{
    if (error == nullptr) {
        return launch_result::kSucceeded;
    }
    int result = launch_result::kAssociationIncomplete;
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND) {
        result = launch_result::kFileNotFound;
    } else if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_PERMISSION_DENIED) {
        result = launch_result::kAccessDenied;
    }
    g_error_free(error);
    return result;
}

GObjectPointer<GAppLaunchContext> LaunchContext()
{
    GObjectPointer<GAppLaunchContext> context(g_app_launch_context_new());
    // Our own start-up notification is not the launched program's.
    g_app_launch_context_unsetenv(context.get(), "DESKTOP_STARTUP_ID");
    return context;
}

bool SameIgnoringCase(std::string_view left, std::string_view right)
{
    // Strings of different byte lengths are unequal without folding.
    if (left.size() != right.size()) {
        return false;
    }
    GString leftFolded(g_utf8_casefold(left.data(), static_cast<gssize>(left.size())));
    GString rightFolded(g_utf8_casefold(right.data(), static_cast<gssize>(right.size())));
    return g_strcmp0(leftFolded.get(), rightFolded.get()) == 0;
}

}  // namespace

std::string FileUri(const std::string& path)
{
    const GObjectPointer<GFile> file(g_file_new_for_path(path.c_str()));
    const GString uri(g_file_get_uri(file.get()));
    // An empty string when GIO yields no URI.
    return uri != nullptr ? uri.get() : std::string();
}

std::string ContentTypeOf(const std::string& path)
{
    const GObjectPointer<GFile> file(g_file_new_for_path(path.c_str()));
    const GObjectPointer<GFileInfo> info(g_file_query_info(
        file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info == nullptr || g_file_info_get_content_type(info.get()) == nullptr) {
        // A missing or unreadable file, or one whose type cannot be told, counts as arbitrary
        // binary data.
        return "application/octet-stream";
    }
    return g_file_info_get_content_type(info.get());
}

bool IsTextType(const std::string& contentType)
{
    // True for subtypes too, so types derived from text/plain count as text.
    return g_content_type_is_a(contentType.c_str(), "text/plain") != FALSE;
}

bool IsMediaType(const std::string& contentType)
{
    const GString mime(g_content_type_get_mime_type(contentType.c_str()));
    // Falls back to the content type itself when it has no MIME type.
    const std::string_view type = mime != nullptr ? mime.get() : contentType.c_str();
    return type.starts_with("audio/") || type.starts_with("video/");
}

int OpenWithDefault(const std::string& uri, const std::string& contentType)
{
    const GObjectPointer<GAppInfo> application(
        g_app_info_get_default_for_type(contentType.c_str(), FALSE));
    if (application == nullptr) {
        return launch_result::kNoAssociation;
    }
    // A one-element list on the stack pointing into uri, valid only for this call.
    GList uris{const_cast<char*>(uri.c_str()), nullptr, nullptr};
    const GObjectPointer<GAppLaunchContext> context = LaunchContext();
    GError* error = nullptr;
    g_app_info_launch_uris(application.get(), &uris, context.get(), &error);
    return ResultForLaunchError(error);
}

int RunDesktopAction(const std::string& contentType, const std::string& verb)
{
    const GObjectPointer<GAppInfo> application(
        g_app_info_get_default_for_type(contentType.c_str(), FALSE));
    // Only applications from desktop files have named actions.
    if (application == nullptr || !G_IS_DESKTOP_APP_INFO(application.get())) {
        return launch_result::kNoAssociation;
    }
    auto* desktopApplication = G_DESKTOP_APP_INFO(application.get());
    const gchar* const* actions = g_desktop_app_info_list_actions(desktopApplication);
    for (; actions != nullptr && *actions != nullptr; ++actions) {
        const GString name(g_desktop_app_info_get_action_name(desktopApplication, *actions));
        // The verb matches an action's id or its display name, ignoring case; the first match in
        // list order is launched.
        if (SameIgnoringCase(*actions, verb) || (name != nullptr && SameIgnoringCase(name.get(), verb))) {
            const GObjectPointer<GAppLaunchContext> context = LaunchContext();
            g_desktop_app_info_launch_action(desktopApplication, *actions, context.get());
            // g_desktop_app_info_launch_action returns nothing, so a matched action always answers
            // success.
            return launch_result::kSucceeded;
        }
    }
    return launch_result::kNoAssociation;
}

int LaunchDesktopEntry(const std::string& path)
{
    const GObjectPointer<GDesktopAppInfo> application(g_desktop_app_info_new_from_filename(path.c_str()));
    if (application == nullptr) {
        // Any file GIO cannot load as a desktop entry gives kBadFormat.
        return launch_result::kBadFormat;
    }
    const GObjectPointer<GAppLaunchContext> context = LaunchContext();
    GError* error = nullptr;
    // Launched with no files.
    g_app_info_launch(G_APP_INFO(application.get()), nullptr, context.get(), &error);
    return ResultForLaunchError(error);
}

}  // namespace platform::launch
