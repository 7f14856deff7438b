/** A host class that has none of the game's methods as the game calls them. */
final class HostWithoutMethods {
    private HostWithoutMethods() {}

    /** Another signature than the game's. */
    static void openURL(int address) {}

    /** Not static. */
    void showChartBoostInterstital(String placement) {}
}
