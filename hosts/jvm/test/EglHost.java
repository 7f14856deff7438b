/**
 * Test natives (libstorkbay_eglhost.so): a GLES 2 context with no display,
 * made current on this thread as an Android host's GLSurfaceView would
 * before calling nativeInit, destroyed to act out a lost context, and the
 * picture read back from it.
 */
final class EglHost {
    private EglHost() {}

    /** Null when a w x h context is current; otherwise why none could be made. */
    static native String create(int width, int height);

    static native void destroy();

    /** GL_RENDERER of the current context, e.g. "llvmpipe (...)". */
    static native String rendererName();

    /** RGBA bytes, rows top to bottom. */
    static native byte[] readPixels();
}
