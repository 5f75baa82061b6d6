import { SETTINGS_HEADER, SettingsPage } from "@/features/settings-page";
import { Screen } from "@/widgets/app-shell";

export default function SettingsRoute() {
  return (
    <Screen {...SETTINGS_HEADER}>
      <SettingsPage />
    </Screen>
  );
}
