package com.quillon.stork.clinic;

import com.quillon.stork.jvmhost.HostCalls;

/** The game's host: on a desktop JVM there is no advertising, the calls are noted. */
public class StorkBayClinic {
    public static void showChartBoostInterstital(String placement) {
        HostCalls.record("showChartBoostInterstital", placement);
    }

    public static void setAdmobBannerVisibility(String visible) {
        HostCalls.record("setAdmobBannerVisibility", visible);
    }
}
