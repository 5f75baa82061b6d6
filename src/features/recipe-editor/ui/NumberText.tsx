import { useState, type InputHTMLAttributes } from "react";
import { Input } from "@/shared/ui";

/**
 * A number input that shows the text as typed while the state takes the parsed value, so
 * clearing the field to type a new number does not put a 1 or a 0 under the caret.
 */
export function NumberText({
  value,
  parse,
  onValue,
  ...rest
}: {
  value: number;
  parse: (text: string) => number;
  onValue: (value: number) => void;
} & Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "type">) {
  const [text, setText] = useState(String(value));
  // A value set from elsewhere (a re-seed) replaces the text.
  const [shown, setShown] = useState(value);
  if (shown !== value) {
    setShown(value);
    if (parse(text) !== value) setText(String(value));
  }
  return (
    <Input
      type="number"
      value={text}
      onChange={(e) => {
        const next = e.target.value;
        setText(next);
        const parsed = parse(next);
        setShown(parsed);
        onValue(parsed);
      }}
      onBlur={() => {
        if (String(parse(text)) !== text) setText(String(parse(text)));
      }}
      {...rest}
    />
  );
}
