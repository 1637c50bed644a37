// What the real-adverts script (shell/real_ads.js) uses of the page besides the ad server's
// own types: the shell's few calls, and the consent platform's page API as the IAB's TCF v2.2
// defines it (addEventListener and its TC data, the fields read here).
declare const WS: {
  wake(): void;
  notice(text: string): void;
  audio: { play(name: string, volume: number): void; stopAll(): void };
};

interface TCData {
  tcString?: string;
  gdprApplies?: boolean;
  eventStatus?: 'tcloaded' | 'cmpuishown' | 'useractioncomplete';
  cmpStatus?: string;
  listenerId?: number;
}

interface Window {
  googletag: typeof googletag;
  __tcfapi?: (command: string, version: number, callback: (tcData: TCData, success: boolean) => void, parameter?: unknown) => void;
  googlefc?: { callbackQueue?: Array<() => void>; showRevocationMessage?: () => void };
}
