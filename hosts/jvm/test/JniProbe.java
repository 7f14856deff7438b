/** Test natives (libstorkbay_jniprobe.so): the game library's JNI_OnLoad and the bridge called straight. */
final class JniProbe {
    private JniProbe() {}

    /** What JNI_OnLoad of the loaded library at that path returns; -1 if it is not loaded. */
    static native int onLoadVersion(String libraryFile);

    /** The same host-bridge call some times over; true if it left an exception pending. */
    static native boolean callBridge(String classPath, String method, String argument, int times);

    static native boolean callBridgeOnNewThread(String classPath, String method, String argument);

    /** The lines the bridge logged since the last call. */
    static native String[] takeLog();
}
