import com.quillon.stork.engine.GameRenderer;
import com.quillon.stork.jvmhost.HostCalls;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Loads libstorkbay.so into this JVM and drives it as a host would, on one
 * thread: folders, the surface at 1080 x 1920, frames, touches, Back,
 * background and foreground, a second surface. What the game asks of the
 * host arrives through HostCalls. Exits non-zero on the first failed check.
 *
 * As an Android host does, it makes a GLES 2 context current first (Mesa,
 * no display), so the game draws through GLES 2; the first frame is compared
 * with SDL's software renderer's picture of it, and the second surface comes
 * with a new context. Without EGL it says so and checks the rest with the
 * software renderer.
 *
 * Properties: java.library.path (the libraries), stork.assets (the asset
 * tree), stork.manifest (the asset manifest, for picture sizes),
 * stork.reference (the software renderer's picture of the first frame).
 */
public final class TestMain {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    private static final float DESIGN_WIDTH = 640;
    private static final float DESIGN_HEIGHT = 960;
    private static final String BANNER = "setAdmobBannerVisibility";
    private static final String INTERSTITIAL = "showChartBoostInterstital";

    private static final GameRenderer renderer = new GameRenderer();
    private static boolean gles;

    public static void main(String[] args) throws IOException {
        System.loadLibrary("storkbay");
        System.loadLibrary("storkbay_jniprobe");
        System.loadLibrary("storkbay_eglhost");
        check(JniProbe.onLoadVersion(libraryFile("storkbay")) == 0x00010004, "JNI_OnLoad returns JNI 1.4");

        bridgeFailures();

        GameRenderer.nativeSetAssetPath(System.getProperty("stork.assets"));
        GameRenderer.nativeSetWritablePath(Files.createTempDirectory("storkbay-jvm-") + "/");
        String noContext = EglHost.create(WIDTH, HEIGHT);
        gles = noContext == null;
        System.out.println(gles ? "jvm host: drawing with GLES 2 on " + EglHost.rendererName()
                                : "jvm host: no GLES 2 context (" + noContext + "), software renderer only");
        renderer.nativeInit(WIDTH, HEIGHT);
        firstStart();
        System.out.println("jvm host: all checks passed");
    }

    /** A host without the method, or one that throws: ignored, nothing left pending. */
    private static void bridgeFailures() {
        String[][] missing = {
            {"com/quillon/stork/NoSuchHost", "openURL"},
            {"HostWithoutMethods", "setAdmobBannerVisibility"},
            {"HostWithoutMethods", "openURL"},  // another signature
            {"HostWithoutMethods", "showChartBoostInterstital"},  // not static
        };
        for (String[] host : missing) {
            String what = host[0] + "." + host[1];
            check(!JniProbe.callBridge(host[0], host[1], "x", 40), "nothing pending after " + what);
            check(!JniProbe.callBridgeOnNewThread(host[0], host[1], "x"),
                  "nothing pending after " + what + " on a new thread");
            expectLog(41, "host: no static " + what + "(String)", "one line for each call of " + what);
        }
        check(HostCalls.all().isEmpty(), "no host method called for a missing one");

        String activity = "com/quillon/stork/engine/GameActivity";
        HostCalls.failNext("openURL");
        check(!JniProbe.callBridge(activity, "openURL", "thrown", 1), "nothing pending after the host threw");
        expectLog(1, "host: " + activity + ".openURL(\"thrown\") threw", "one line for the host that threw");
        HostCalls.failNext("openURL");
        check(!JniProbe.callBridgeOnNewThread(activity, "openURL", "thrown on a thread"),
              "nothing pending after the host threw on a new thread");
        expectLog(1, "threw", "one line for the host that threw on a new thread");
        check(!JniProbe.callBridgeOnNewThread(activity, "openURL", "from a thread"), "a call from a native thread");
        expectCalls(List.of("openURL(thrown)", "openURL(thrown on a thread)", "openURL(from a thread)"),
                    "the host reached with the argument each time");
        HostCalls.clear();
        check(!JniProbe.callBridge(activity, "openURL", "again", 40), "nothing pending after 40 calls");
        check(HostCalls.all().equals(Collections.nCopies(40, "openURL(again)")), "40 calls reach the host");
        expectLog(0, "", "nothing logged for calls that worked");
        HostCalls.clear();
    }

    /** The bridge logged exactly count lines since the last look, each containing text. */
    private static void expectLog(int count, String text, String what) {
        List<String> lines = List.of(JniProbe.takeLog());
        check(lines.size() == count && lines.stream().allMatch(line -> line.contains(text)),
              what + ": expected " + count + " lines with \"" + text + "\", got " + lines);
    }

    /** Consent, the main menu's Back, a second surface, the character selection's advertisement. */
    private static void firstStart() throws IOException {
        int[] popup = pictureSize("GDPRView/gdpr_popup.png");
        frames(60);  // the popup has slid in after 0.7 s
        check(HostCalls.all().isEmpty(), "nothing asked of the host before consent");
        if (gles) expectClose(EglHost.readPixels(), referencePicture(), "the first frame against the software renderer's");
        // The agree button: (0.7 w, 0.15 h) of the popup, centred on the screen.
        tap(DESIGN_WIDTH / 2 + 0.2f * popup[0], DESIGN_HEIGHT / 2 - 0.35f * popup[1]);
        expectCalls(List.of(BANNER + "(true)"), "the banner asked for on consent");

        back();
        expectCalls(List.of(BANNER + "(true)", INTERSTITIAL + "(quit)"), "the menu's Back asks for \"quit\"");

        // A new surface recovers graphics only: a restart would pass the stored
        // consent and ask for the banner again 0.2 s later. With GLES 2 the old
        // context and all its textures are gone first, as on a real device.
        frames(60);  // the quit popup has grown to its size
        byte[] beforeLoss = gles ? EglHost.readPixels() : null;
        if (gles) {
            EglHost.destroy();
            check(EglHost.create(WIDTH, HEIGHT) == null, "a second GLES 2 context");
        }
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(1);
        if (gles) expectClose(EglHost.readPixels(), beforeLoss, "the frame after a new context, textures reloaded");
        frames(59);
        check(HostCalls.all().size() == 2, "a second surface restarts nothing");

        HostCalls.failNext(INTERSTITIAL);
        back();
        check(HostCalls.all().size() == 3, "the menu still runs: Back asks for \"quit\" again, and the host throws");

        // The play button; the selection is built as the touch ends.
        tap(0.305781f * DESIGN_WIDTH, 0.717187f * DESIGN_HEIGHT - 70);
        renderer.nativeOnPause();
        frames(30);
        check(HostCalls.all().size() == 3, "no time passes in the background");
        renderer.nativeOnResume();
        int waited = 0;
        while (HostCalls.all().size() == 3 && waited < 60) {
            frames(1);
            ++waited;
        }
        expectLast(INTERSTITIAL + "(main)", "the character selection asks for \"main\"");
        check(waited == 12, "\"main\" 0.2 s (12 frames) after the selection's build, not " + waited);
    }

    /** The software renderer's picture (stork.reference) as RGBA bytes, rows top to bottom. */
    private static byte[] referencePicture() throws IOException {
        BufferedImage image = ImageIO.read(new File(System.getProperty("stork.reference")));
        check(image != null && image.getWidth() == WIDTH && image.getHeight() == HEIGHT,
              "the reference picture is " + WIDTH + " x " + HEIGHT);
        byte[] rgba = new byte[WIDTH * HEIGHT * 4];
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                int argb = image.getRGB(x, y);
                int at = (y * WIDTH + x) * 4;
                rgba[at] = (byte) (argb >> 16);
                rgba[at + 1] = (byte) (argb >> 8);
                rgba[at + 2] = (byte) argb;
                rgba[at + 3] = (byte) (argb >>> 24);
            }
        }
        return rgba;
    }

    /**
     * Close, not equal: GLES filters and rounds otherwise at edges. The mean
     * difference per channel stays small and few pixels are far off.
     */
    private static void expectClose(byte[] drawn, byte[] expected, String what) {
        check(drawn != null && expected != null && drawn.length == expected.length, what + ": two pictures");
        long sum = 0;
        int off = 0;
        for (int p = 0; p < drawn.length; p += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                int d = Math.abs((drawn[p + c] & 0xff) - (expected[p + c] & 0xff));
                sum += d;
                worst = Math.max(worst, d);
            }
            if (worst > 32) ++off;
        }
        double mean = (double) sum / drawn.length;
        double shareOff = (double) off / (drawn.length / 4);
        System.out.printf("jvm host: %s: mean difference %.3f per channel, %.3f%% of pixels off%n", what, mean,
                          shareOff * 100);
        check(mean < 3 && shareOff < 0.03, what + ": too different");
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) renderer.nativeRender();
    }

    /** Design points (origin lower left) to view pixels (origin top left). */
    private static float viewX(float x) {
        return x * WIDTH / DESIGN_WIDTH;
    }

    private static float viewY(float y) {
        return (DESIGN_HEIGHT - y) * HEIGHT / DESIGN_HEIGHT;
    }

    private static void tap(float x, float y) {
        renderer.nativeTouchesBegin(0, viewX(x), viewY(y));
        frames(1);
        renderer.nativeTouchesMove(0, viewX(x), viewY(y));
        frames(1);
        renderer.nativeTouchesEnd(0, viewX(x), viewY(y));
        frames(1);
    }

    private static void back() {
        renderer.nativeOnBackPressed();
        frames(1);
    }

    /** Width and height of a picture, from its line in the asset manifest. */
    private static int[] pictureSize(String picture) throws IOException {
        for (String line : Files.readAllLines(Path.of(System.getProperty("stork.manifest")))) {
            String[] fields = line.split("\t");
            if (fields.length > 1 && fields[0].equals(picture)) {
                String[] size = fields[1].split("x");
                return new int[] {Integer.parseInt(size[0]), Integer.parseInt(size[1])};
            }
        }
        throw new IllegalStateException(picture + " is not in the manifest");
    }

    private static String libraryFile(String name) {
        for (String dir : System.getProperty("java.library.path").split(File.pathSeparator)) {
            File file = new File(dir, System.mapLibraryName(name));
            if (file.exists()) return file.getAbsolutePath();
        }
        return name;
    }

    private static void expectCalls(List<String> expected, String what) {
        check(HostCalls.all().equals(expected), what + ": expected " + expected + ", got " + HostCalls.all());
    }

    private static void expectLast(String expected, String what) {
        List<String> calls = HostCalls.all();
        check(!calls.isEmpty() && calls.get(calls.size() - 1).equals(expected),
              what + ": expected " + expected + " last, got " + calls);
    }

    private static void check(boolean ok, String what) {
        if (ok) return;
        System.err.println("FAILED: " + what);
        System.exit(1);
    }
}
